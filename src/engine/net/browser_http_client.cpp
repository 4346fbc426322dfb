// The browser build's HttpClient, on the browser's fetch (emscripten's fetch API over
// XMLHttpRequest): every request asynchronous, its answer taken by a callback of the browser's
// and handed over by the next Update. The desktop's limits hold: answers up to 1 MiB (a longer
// one is cut off as it arrives), `timeoutSeconds` in all; the browser has no connect timeout of
// its own, so that one is within the whole. No credentials: the browser adds no cookies.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace engine::net {
namespace {
// Stops the transfer behind a fetch at once (emscripten_fetch_close alone frees the record but
// leaves the browser's request running).
EM_JS(void, hf_fetch_abort, (unsigned id), {
  var xhr = Fetch.xhrs[id - 1];
  if (xhr) xhr.abort();
});

// One request in flight. It lives on its own, apart from the client, because the browser may
// answer after the client is gone: then `owner` is null and the answer is only freed.
struct Flight {
  HttpClient::Done done;
  HttpRequest request;
  std::vector<const char*> headers;
  HttpResponse response;
  void (*deliver)(void* owner, Flight* f) = nullptr;
  void* owner = nullptr;
  bool over = false;
};

void Finish(emscripten_fetch_t* fetch, Flight* f) {
  if (f->over) return;
  f->over = true;
  emscripten_fetch_close(fetch);
  if (f->owner) {
    f->deliver(f->owner, f);
  } else {
    delete f;
  }
}

void Taken(emscripten_fetch_t* fetch) {
  Flight* f = static_cast<Flight*>(fetch->userData);
  if (f->over) return;
  if (fetch->numBytes > kMaxHttpAnswer) {
    f->response.error = "the answer passed 1 MiB";
  } else {
    f->response.status = fetch->status;
    f->response.body.assign(fetch->data ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
  }
  Finish(fetch, f);
}

void Failed(emscripten_fetch_t* fetch) {
  Flight* f = static_cast<Flight*>(fetch->userData);
  if (f->over) return;
  // An answer with a status outside 200-299 comes here too, with its body: an answer all the same.
  if (fetch->status > 0 && fetch->status < 600 && fetch->readyState == 4) {
    Taken(fetch);
    return;
  }
  // The browser tells a page no more than that (a refused connection, a name not found, a
  // refusal by the server's CORS rules and a timeout all look alike).
  f->response.error = fetch->readyState == 4 && fetch->status == 0 && fetch->statusText[0] == 0
                          ? Str("no answer from ", f->request.url)
                          : Str("no answer from ", f->request.url, " (", fetch->statusText, ")");
  Finish(fetch, f);
}

void Progress(emscripten_fetch_t* fetch) {
  Flight* f = static_cast<Flight*>(fetch->userData);
  if (f->over) return;
  if (fetch->dataOffset + fetch->numBytes <= kMaxHttpAnswer && fetch->totalBytes <= kMaxHttpAnswer) return;
  f->response.error = "the answer passed 1 MiB";
  // Aborted while the record is still there (the abort marks it done, so closing it calls no
  // error handler), then closed.
  hf_fetch_abort(fetch->id);
  Finish(fetch, f);
}
}  // namespace

struct HttpClient::Impl {
  struct Finished {
    Done done;
    HttpResponse response;
  };
  std::vector<Flight*> flying;
  std::vector<Finished> finished;

  static void Deliver(void* owner, Flight* f) {
    Impl& self = *static_cast<Impl*>(owner);
    std::erase(self.flying, f);
    self.finished.push_back({std::move(f->done), std::move(f->response)});
    delete f;
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() {
  for (Flight* f : impl_->flying) f->owner = nullptr;
}

void HttpClient::Start(HttpRequest request, Done done) {
  ++inFlight_;
  auto* f = new Flight{std::move(done), std::move(request)};
  f->deliver = &Impl::Deliver;
  f->owner = impl_.get();
  f->response.error = RefusedRequest(f->request);
  if (!f->response.error.empty()) {
    Impl::Deliver(impl_.get(), f);
    return;
  }
  for (const auto& [name, value] : f->request.headers) {
    f->headers.push_back(name.c_str());
    f->headers.push_back(value.c_str());
  }
  f->headers.push_back(nullptr);
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, f->request.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned>(f->request.timeoutSeconds * 1000);
  attr.withCredentials = 0;
  attr.requestHeaders = f->headers.data();
  if (f->request.method == "POST") {
    attr.requestData = f->request.body.data();
    attr.requestDataSize = f->request.body.size();
  }
  attr.userData = f;
  attr.onsuccess = &Taken;
  attr.onerror = &Failed;
  attr.onprogress = &Progress;
  impl_->flying.push_back(f);
  emscripten_fetch(&attr, f->request.url.c_str());
}

void HttpClient::Update() {
  std::vector<Impl::Finished> finished = std::exchange(impl_->finished, {});
  for (Impl::Finished& f : finished) {
    --inFlight_;
    f.done(f.response);
  }
}

}  // namespace engine::net
