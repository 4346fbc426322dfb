/*
 * Checks claimed scores by playing each replay again in a separate, limited process. Start
 * launches threads that run Loop, which calls WorkOne until the queue is empty and then waits
 * briefly. WorkOne claims a job, and Run writes its replay to a scratch directory, has RunChild
 * execute the matching game version, and judges first the exit status, then the JSON the game
 * printed. The outcome goes back through Store: accepted, tried again for "crashed", or refused
 * for other reasons.
 */
#include "server/verifier.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "server/replay_header.h"

namespace server {
namespace {

std::string ReadAll(const std::string& file, std::size_t max) {
  std::ifstream in(file, std::ios::binary);
  std::string s(max, '\0');
  in.read(s.data(), static_cast<std::streamsize>(max));
  // Cut to what was read: a file that is missing gives an empty string, and a longer one just its
  // first max bytes.
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

struct ChildResult {
  // The raw status from wait4, or -1 when fork failed.
  int status = 0;
  bool timedOut = false;
  rusage usage{};
  std::string out, err;
  double wall = 0;
};

// Runs the game on `replay` inside `scratch`. Everything the child needs is made before fork:
// after it, only async-signal-safe calls until exec.
ChildResult RunChild(const std::string& game, const std::string& scratch, const VerifierOptions& o) {
  ChildResult r;
  const std::string replay = scratch + "/game.replay";
  const std::string outFile = scratch + "/stdout", errFile = scratch + "/stderr";
  std::vector<std::string> args = {game, "--headless", "--replay", replay, "--verify"};
  std::vector<std::string> env = {"HOME=" + scratch,
                                  "TMPDIR=" + scratch,
                                  "XDG_DATA_HOME=" + scratch + "/data",
                                  "XDG_CACHE_HOME=" + scratch + "/cache",
                                  "XDG_CONFIG_HOME=" + scratch + "/config",
                                  "XDG_RUNTIME_DIR=" + scratch,
                                  "SDL_VIDEODRIVER=offscreen",
                                  "SDL_AUDIODRIVER=dummy",
                                  "HOOPFLICK_AUDIO=0",
                                  "PATH=/usr/bin:/bin",
                                  "LANG=C.UTF-8"};
  // These point into the strings of args and env, which must stay unchanged until exec. The game
  // gets just this environment, none of the server's own variables.
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const rlim_t cpu = static_cast<rlim_t>(o.cpuSeconds);
  const rlim_t mem = static_cast<rlim_t>(o.memoryMiB) * 1024 * 1024;

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    r.status = -1;
    return r;
  }
  if (pid == 0) {
    setpgid(0, 0);
    // No network: a namespace of its own with nothing in it, where the kernel lets anyone make
    // one; the game's own host is the null one either way.
    (void)unshare(CLONE_NEWUSER | CLONE_NEWNET);
    // The soft CPU limit sends SIGXCPU and the hard one, a second later, SIGKILL: with 10 that is
    // at 10 s and 11 s. Each file may grow to 8 MiB, and no core is dumped.
    const rlimit cpuLimit{cpu, cpu + 1}, memLimit{mem, mem}, fileLimit{8u << 20, 8u << 20}, fds{256, 256}, core{0, 0};
    setrlimit(RLIMIT_CPU, &cpuLimit);
    setrlimit(RLIMIT_AS, &memLimit);
    setrlimit(RLIMIT_FSIZE, &fileLimit);
    setrlimit(RLIMIT_NOFILE, &fds);
    setrlimit(RLIMIT_CORE, &core);
    if (chdir(scratch.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(argv[0], argv.data(), envp.data());
    // _exit skips the exit handlers and stream buffers copied from the server. Run finds no
    // special meaning in 126 or 127, so a failed setup normally counts as "crashed" and is tried
    // again.
    _exit(127);
  }
  // Done on both sides of the fork, so the group exists whichever process runs first and
  // kill(-pid) can reach it.
  setpgid(pid, pid);
  const auto deadline = start + std::chrono::seconds(o.wallSeconds);
  for (;;) {
    const pid_t done = wait4(pid, &r.status, WNOHANG, &r.usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline && !r.timedOut) {
      // The loop goes on after the kill, because the dead child must still be collected by wait4;
      // the flag keeps the kill from repeating.
      r.timedOut = true;
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Whatever the game left running in its group goes with it.
  kill(-pid, SIGKILL);
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.out = ReadAll(outFile, 64 * 1024);
  r.err = ReadAll(errFile, 64 * 1024);
  return r;
}

// Lines before the result, such as log output, are passed over; without a line starting with a
// brace the result is empty.
std::string LastJsonLine(const std::string& out) {
  std::istringstream in(out);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty() && line.front() == '{') last = line;
  return last;
}

}  // namespace

Outcome Verifier::Run(const Job& job, const VerifierOptions& o) {
  Outcome oc;
  std::string why;
  const auto header = ReplayHeader::Read(job.replay, why);
  if (!header) {
    oc.reason = "bad_replay";
    return oc;
  }
  const auto game = o.games.find(header->version);
  if (game == o.games.end()) {
    oc.reason = "unknown_version";
    return oc;
  }
  std::error_code ec;
  const std::filesystem::path root = o.scratchRoot.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(o.scratchRoot);
  std::string pattern = (root / "hoopflick-verify-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    // Trouble on the server's side, not the replay's, so it gets the reason that WorkOne tries
    // again.
    oc.reason = "crashed";
    return oc;
  }
  const std::string scratch = pattern;
  {
    // The inner block closes the file, and so flushes it, before the game opens it.
    std::ofstream f(scratch + "/game.replay", std::ios::binary);
    f << job.replay;
  }
  const ChildResult r = RunChild(game->second, scratch, o);
  std::filesystem::remove_all(scratch, ec);
  oc.maxRssKiB = r.usage.ru_maxrss;
  oc.cpuSeconds = r.usage.ru_utime.tv_sec + r.usage.ru_utime.tv_usec / 1e6 + r.usage.ru_stime.tv_sec +
                  r.usage.ru_stime.tv_usec / 1e6;
  oc.wallSeconds = r.wall;
  // Hitting the address space limit has no signal of its own, so it is recognised by what the game
  // wrote to stderr.
  const bool outOfMemory = r.err.find("bad_alloc") != std::string::npos || r.err.find("out of memory") != std::string::npos ||
                           r.err.find("cannot allocate") != std::string::npos ||
                           r.err.find("failed to map segment") != std::string::npos;
  // Must come before the signal test: the kill after a timeout is a SIGKILL too and would be
  // reported as "cpu_limit".
  if (r.timedOut) {
    oc.reason = "timeout";
    return oc;
  }
  if (r.status == -1) {
    oc.reason = "crashed";
    return oc;
  }
  if (WIFSIGNALED(r.status)) {
    const int sig = WTERMSIG(r.status);
    if (sig == SIGXCPU || sig == SIGKILL) oc.reason = "cpu_limit";
    else if (outOfMemory) oc.reason = "memory_limit";
    else oc.reason = "crashed";
    return oc;
  }
  const int code = WEXITSTATUS(r.status);
  if (code != 0) {
    if (outOfMemory) oc.reason = "memory_limit";
    else if (code == 2) oc.reason = "bad_replay";
    else if (code == 4) oc.reason = "hash_mismatch";
    else oc.reason = "crashed";
    return oc;
  }
  oc.line = LastJsonLine(r.out);
  // Parses without throwing; an empty or broken line is then not an object and counts as a crash.
  const auto j = nlohmann::json::parse(oc.line, nullptr, false);
  if (!j.is_object()) {
    oc.reason = "crashed";
    return oc;
  }
  // A missing field or one of the wrong type reads as an empty string or 0, and is then compared
  // like a real value.
  const auto text = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : std::string(); };
  const auto number = [&](const char* k) { return j.contains(k) && j[k].is_number_integer() ? j[k].get<std::int64_t>() : 0; };
  // The first test that fails names the reason. Missing flags count against the replay: without
  // "bot" it is taken as a bot's, without "finished" as unfinished.
  if (text("hash") != header->hash || text("version") != header->version) oc.reason = "hash_mismatch";
  else if (j.value("bot", true)) oc.reason = "bot";
  else if (!j.value("finished", false)) oc.reason = "not_finished";
  else if (Store::BoardOf(text("mode"), static_cast<int>(number("level")), static_cast<int>(number("venue"))) != job.board)
    oc.reason = "board_mismatch";
  else if (number("score") != job.claimed) oc.reason = "score_mismatch";
  else {
    oc.accepted = true;
    oc.score = number("score");
  }
  return oc;
}

Verifier::Verifier(Store& store, VerifierOptions options, Metrics& metrics)
    : store_(store), options_(std::move(options)), metrics_(metrics) {}

Verifier::~Verifier() { Stop(); }

void Verifier::Start() {
  stopping_ = false;
  for (int i = 0; i < options_.workers; ++i) threads_.emplace_back([this] { Loop(); });
}

// Lets a worker finish its current job, so it can block for as long as a game may run. Calling it
// again, as the destructor does, finds no threads and does nothing.
void Verifier::Stop() {
  stopping_ = true;
  wake_.notify_all();
  for (auto& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
}

void Verifier::Wake() { wake_.notify_one(); }

bool Verifier::WorkOne() {
  std::optional<Job> job = store_.Claim();
  if (!job) return false;
  ++running_;
  const Outcome oc = Run(*job, options_);
  // The verdict is stored before it is counted, so a database error here leaves the metrics
  // untouched.
  if (oc.accepted) {
    store_.Accept(*job, oc.score, oc.line);
    metrics_.Count("hoopflick_verifications_total", "result=\"accepted\"");
  } else if (oc.reason == "crashed") {
    store_.Retry(*job, oc.reason);
    metrics_.Count("hoopflick_verifications_total", "result=\"crashed\"");
  } else {
    store_.Refuse(*job, oc.reason, oc.line);
    metrics_.Count("hoopflick_verifications_total", "result=\"refused\",reason=\"" + oc.reason + "\"");
  }
  metrics_.Observe("hoopflick_verification_seconds", "", oc.wallSeconds);
  metrics_.Count("hoopflick_verification_cpu_seconds_total", "", oc.cpuSeconds);
  --running_;
  return true;
}

void Verifier::Loop() {
  while (!stopping_) {
    bool worked = false;
    try {
      worked = WorkOne();
    } catch (const std::exception&) {
      // The database went away for a moment: the job stays running and Recover takes it back.
      worked = false;
    }
    // After a job the queue is asked again at once; only an empty queue or an error leads to the
    // wait of up to 250 ms, which stopping_ can cut short.
    if (worked) continue;
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(250), [&] { return stopping_.load(); });
  }
}

}  // namespace server
