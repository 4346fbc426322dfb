#pragma once
// Private to the net module: the few libcurl functions the download worker calls, looked up in
// the library when the first worker starts instead of linked. Linked, libcurl and the thirty
// libraries it brings cost every start about 10 ms before main, for a download most runs never
// make. The types and constants still come from libcurl's own header.
#include <curl/curl.h>

#include <string>

namespace engine::net {

struct CurlApi {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int* running) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int* left) = nullptr;
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready) = nullptr;
  CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;

  /// The library, loaded and initialised on the first call (thread-safe); nullptr when it
  /// cannot be loaded or lacks a function, with the reason in `error`.
  static const CurlApi* Get(std::string* error);
};

}  // namespace engine::net
