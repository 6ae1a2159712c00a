/*
 * Connects the bridge to a JavaScript host object through JSON text and numeric request ids. Ask
 * files a handler in Waiting() under a new id and calls the page; the page answers through
 * minigames_host_answer, which only adds to the Answers() queue. DeliverPageHostAnswers later
 * takes that queue, finds each handler by id and runs it, so game code does not run inside the
 * page's call. PageHost turns each answer's name and arguments into the matching callback, or
 * refuses at once when the page lacks the method.
 */
#include "host_bridge/page_host.h"

#include <emscripten.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "host_bridge/adsdk.h"
#include "runtime/log.h"

namespace mg {
namespace {

// JavaScript truth values are turned into 1 or 0 because the result crosses into C++ as an int.
EM_JS(int, page_host_present, (), { return minigamesPage.host() ? 1 : 0; });
EM_JS(int, page_host_has, (const char* method), { return minigamesPage.hostHas(UTF8ToString(method)) ? 1 : 0; });
// Calls the method; an id above 0 asks for an answer object for that request.
EM_JS(void, page_host_call, (const char* method, const char* args, int id),
      { minigamesPage.callHost(UTF8ToString(method), UTF8ToString(args), id); });

// One answer as it waits in the queue: id selects the request, name the function the host called,
// and args holds that function's arguments in order as a JSON array.
struct Answer {
  int id = 0;
  std::string name;
  nlohmann::json args;
};

std::deque<Answer>& Answers() {
  static std::deque<Answer> answers;
  return answers;
}

using AnswerHandler = std::function<void(const std::string& name, const nlohmann::json& args)>;

// Requests still open, by id. An entry stays until its answer is delivered, so a request the host
// never answers keeps its callbacks alive.
std::map<int, AnswerHandler>& Waiting() {
  static std::map<int, AnswerHandler> waiting;
  return waiting;
}

// Starts at 1 because 0 tells the page that no answer is wanted.
int nextId = 1;

bool Has(const char* method) { return page_host_has(method) != 0; }

// For requests without an answer: id 0 is passed and nothing is filed in Waiting().
void Call(const char* method, const nlohmann::json& args = nlohmann::json::object()) {
  page_host_call(method, args.dump().c_str(), 0);
}

void Ask(const char* method, const nlohmann::json& args, AnswerHandler handler) {
  const int id = nextId++;
  // The handler is filed before the page is called, so the id is already known however soon the
  // host answers. Even an answer given during the call is only queued.
  Waiting()[id] = std::move(handler);
  page_host_call(method, args.dump().c_str(), id);
}

// The host's arguments are whatever it passed: anything of the wrong kind reads as a default.
bool Flag(const nlohmann::json& args, size_t i) { return i < args.size() && args[i].is_boolean() && args[i].get<bool>(); }
// Example: for [7, "busy"], Code(args, 0) gives 7 and Message(args, 1) gives "busy"; for an empty
// array they give -1 and an empty string.
int Code(const nlohmann::json& args, size_t i) {
  return i < args.size() && args[i].is_number_integer() ? static_cast<int>(args[i].get<long long>()) : -1;
}
std::string Message(const nlohmann::json& args, size_t i) {
  return i < args.size() && args[i].is_string() ? args[i].get<std::string>() : std::string();
}

// Calls an answer only if it is set, since calling an empty std::function is an error.
template <class F, class... A>
void Run(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

class PageHost final : public HostService {
 public:
  // Support is looked up on the page at each call, not remembered. Sharing is judged by shareLink
  // alone; ShareVideo tests for its own method.
  bool SupportsSharing() const override { return Has("shareLink"); }
  bool SupportsRewardedVideo() const override { return Has("showRewardedVideo"); }
  bool SupportsPayments() const override { return Has("purchase"); }
  void ShowBanner() override { Call("showBanner"); }
  void HideBanner() override { Call("hideBanner"); }
  void ShowCustomAd() override { Call("showCustomAd"); }
  void HideCustomAd() override { Call("hideCustomAd"); }
  void ShowInterstitial() override { Call("showInterstitial"); }

  void ShowRewardedVideo(RewardedVideoAnswers answers) override {
    // A refusal runs inside this call, before the caller gets control back, unlike a page answer,
    // which waits for DeliverPageHostAnswers.
    if (!Has("showRewardedVideo")) return Run(answers.error, -1, std::string("此平台暂不支持视频"));
    Ask("showRewardedVideo", nlohmann::json::object(), [answers](const std::string& name, const nlohmann::json& args) {
      // Only the two known names are matched; any other name counts as an error. An unknown name
      // with no arguments therefore arrives as error(-1, "").
      if (name == "closed") Run(answers.closed, Flag(args, 0));
      else if (name == "shown") Run(answers.shown);
      else Run(answers.error, Code(args, 0), Message(args, 1));
    });
  }

  void ShareLink(const std::string& title, const std::string& imageUrl, LinkShareAnswers answers) override {
    if (!Has("shareLink")) return Run(answers.failed, std::string("此平台暂不支持分享"));
    // nlohmann::json reads a braced list of pairs with string keys as an object, so the page
    // receives title and imageUrl as named fields.
    Ask("shareLink", {{"title", title}, {"imageUrl", imageUrl}}, [answers](const std::string& name, const nlohmann::json& args) {
      if (name == "shared") Run(answers.shared);
      else Run(answers.failed, Message(args, 0));
    });
  }

  void StartRecording() override {
    if (!Has("startRecording")) return;
    Ask("startRecording", nlohmann::json::object(), [](const std::string& name, const nlohmann::json& args) {
      // Recording answers go to whichever bridge is current at delivery, and it may have been
      // destroyed since the request.
      if (!ADSDK::Ins) return;
      if (name == "started") ADSDK::Ins->StartCallback();
      else if (name == "finished") ADSDK::Ins->SuccessCallback(Message(args, 0));
      else ADSDK::Ins->FailedCallback(Code(args, 0), Message(args, 1));
    });
  }
  void StopRecording() override { Call("stopRecording"); }

  void ShareVideo(VideoShareAnswers answers) override {
    if (!Has("shareVideo")) return Run(answers.failed, std::string("此平台暂不支持分享"));
    Ask("shareVideo", nlohmann::json::object(), [answers](const std::string& name, const nlohmann::json& args) {
      if (name == "shared") Run(answers.shared);
      else if (name == "cancelled") Run(answers.cancelled);
      else Run(answers.failed, Message(args, 0));
    });
  }

  void CheckSideBarScene(SideBarCheckAnswers answers) override {
    if (!Has("checkSideBarScene")) {
      // A missing method is a definite "not supported", not an error: answered(false) comes first,
      // then complete.
      Run(answers.answered, false);
      return Run(answers.complete);
    }
    Ask("checkSideBarScene", nlohmann::json::object(), [answers](const std::string& name, const nlohmann::json& args) {
      if (name == "answered") Run(answers.answered, Flag(args, 0));
      else if (name == "complete") Run(answers.complete);
      else Run(answers.error, Code(args, 0), Message(args, 1));
    });
  }

  void NavigateToSideBar(SideBarEntryAnswers answers) override {
    if (!Has("navigateToSideBar")) return Run(answers.error, -1, std::string("此平台没有侧边栏"));
    Ask("navigateToSideBar", nlohmann::json::object(), [answers](const std::string& name, const nlohmann::json& args) {
      if (name == "success") Run(answers.success);
      else if (name == "complete") Run(answers.complete);
      else Run(answers.error, Code(args, 0), Message(args, 1));
    });
  }

  void NavigateToMiniProgram(const std::string& appId) override { Call("navigateToMiniProgram", {{"appId", appId}}); }

  void OpenReview() override {
    if (!Has("openReview")) return;
    Ask("openReview", nlohmann::json::object(), [](const std::string& name, const nlohmann::json&) {
      // Other names are dropped, so only a confirmed review reaches the bridge, which also checks
      // that it is waiting for one.
      if (name == "reviewed" && ADSDK::Ins) ADSDK::Ins->WXCommentSuccessCallBack();
    });
  }

  void Purchase(const std::string& product, const std::string& description, PurchaseAnswers answers) override {
    if (!Has("purchase")) return Run(answers.failed, std::string("此平台暂不支持支付"));
    Ask("purchase", {{"product", product}, {"description", description}},
        [answers](const std::string& name, const nlohmann::json& args) {
          // Only the exact name "paid" grants the goods; anything else, including an unknown name,
          // goes to failed.
          if (name == "paid") Run(answers.paid);
          else Run(answers.failed, Message(args, 0));
        });
  }
};

}  // namespace

// A null result is a valid outcome: the bridge then runs with its behaviour for no host service.
std::unique_ptr<HostService> MakePageHost() {
  if (!page_host_present()) return nullptr;
  Log("host: the page's host object answers the bridge");
  return std::make_unique<PageHost>();
}

void DeliverPageHostAnswers() {
  // An answer may start a request of its own; it is answered in a later frame.
  std::deque<Answer> due;
  // Swapping leaves the shared queue empty, so answers added while handlers run do not disturb the
  // loop over due.
  due.swap(Answers());
  for (Answer& a : due) {
    auto it = Waiting().find(a.id);
    if (it == Waiting().end()) continue;  // answered before: a host answers once
    // The handler is taken out and its entry erased before it runs. A second answer with the same
    // id in this batch then finds nothing and is skipped.
    AnswerHandler handler = std::move(it->second);
    Waiting().erase(it);
    handler(a.name, a.args);
  }
}

}  // namespace mg

// Exported under its plain C name for the page to call. Both strings are copied, so the page may
// release them on return.
extern "C" EMSCRIPTEN_KEEPALIVE void minigames_host_answer(int id, const char* name, const char* args) {
  // The last argument turns exceptions off: bad text yields a discarded value, which is not an
  // array and so becomes an empty one. The answer is still delivered, with its arguments read as
  // defaults.
  nlohmann::json parsed = nlohmann::json::parse(args ? args : "", nullptr, false);
  if (!parsed.is_array()) parsed = nlohmann::json::array();
  mg::Answers().push_back({id, name ? name : "", std::move(parsed)});
}
