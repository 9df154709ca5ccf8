/*
 * A page of buttons for small utilities, with the demos it starts: varint coding, calls into
 * native test libraries, a TCP connection, a download and an on-screen log. The varint and native
 * calls run at once inside the button press. For a connection or a download the page adds a child
 * node with a demo component and sets its fields; the component starts work on its own first frame
 * and reports through callbacks. `ErrTesk` works apart from the page, gathering log lines from any
 * thread and drawing them on its own frames.
 */
#include "devscenes/utility/utility_demos.h"

#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_config.h"
#include "core/state/service_settings.h"
#include "devscenes/utility/utility_rules.h"
#include "engines/native/native_library.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "platform/script/type.h"
#include "utils/io/downloads.h"
#include "utils/log/log.h"
#include "utils/net/transport.h"
#include "utils/text/typed_number.h"

#include <fmt/core.h>
#include <mutex>

namespace pellomar {

namespace {
constexpr const char* kTestLibrary = "test.dll";
constexpr const char* kImageLibrary = "ImageChangeDll.dll";
constexpr const char* kLoopback = "127.0.0.1";
constexpr int kDownloadTimeout = 2000;
/// A file of the app's own server that answers ranges, so that nothing leaves this computer by default.
constexpr const char* kDownloadPath = "files/devscenes/player/twinkle.mp3";

std::string hexOf(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Two upper-case digits per byte with a space between bytes: {8, 150} gives "08 96". No bytes
    // give an empty string.
    for (uint8_t b : bytes) out += fmt::format("{}{:02X}", out.empty() ? "" : " ", b);
    return out;
}

/// Runs one native call; a library or entry that is not there is logged and makes the call fail.
template <class F>
bool nativeCall(const char* what, F&& call) {
    // Only `NativeBindingError` becomes false; any other exception passes through to the caller.
    // True means that the call was made, not that the library was content with the result.
    try {
        call();
        return true;
    } catch (const NativeBindingError& e) {
        logError("CCpp.{}: {}", what, e.what());
        return false;
    }
}
} // namespace

// ---- varint ----

void Varint_test::VarintTests() {
    for (int32_t v : devscenes::kVarintValues) VarintTest(v);
}

// Nothing compares `value` with `trip.readBack`; the log lines are the whole result, to be
// compared by the reader.
void Varint_test::VarintTest(int32_t value) {
    const devscenes::VarintTrip trip = devscenes::varintTrip(value);
    Log::EF(tag, "value length=={0}......value=={1}", trip.length, value);
    logInfo("Varint_test bytes {}", hexOf(trip.bytes));
    Log::EF(tag, "receive length:......{0}", trip.readBack);
}

// ---- native test libraries ----

bool CCpp::S_callCpp(const std::vector<std::string>&) {
    // Static, so the entry is set up on the first press and kept for later ones.
    static NativeEntry<void (*)(const uint8_t*, int)> sent{kTestLibrary, "sent"};
    std::vector<uint8_t> buffer(1000, 0);
    return nativeCall("S_callCpp", [&] { sent(buffer.data(), static_cast<int>(buffer.size())); });
}

bool CCpp::S_callCpp2(const std::vector<std::string>&) {
    static NativeEntry<void (*)(int64_t, const uint8_t*, int)> sent{kTestLibrary, "sent"};
    const std::string msg = "test";
    std::vector<uint8_t> bytes(msg.begin(), msg.end());
    // Stops at the first failure, so a missing library is logged once per press and not twice.
    if (!nativeCall("S_callCpp2", [&] { sent(0, bytes.data(), static_cast<int>(bytes.size())); })) return false;
    // The same text again, as a zero-terminated string, with the byte count of the text alone.
    std::vector<uint8_t> terminated(msg.begin(), msg.end());
    terminated.push_back(0);
    return nativeCall("S_callCpp2", [&] { sent(0, terminated.data(), static_cast<int>(msg.size())); });
}

// `bytes` is taken by value because the library gets a writable pointer to it; the caller's own
// data can't be changed that way. `ok` may be null. A failed call returns an empty vector, a
// completed one the full `kOutputSize` bytes, whatever `len` holds afterwards.
std::vector<uint8_t> CCpp::S_callCpp3(std::vector<uint8_t> bytes, bool* ok) {
    static NativeEntry<int (*)(uint8_t*, int*, uint8_t*)> mainDll{kImageLibrary, "MainDll"};
    std::vector<uint8_t> output(kOutputSize, 0);
    // The library is told how large the output buffer is, so that it cannot write past it.
    int len = kOutputSize;
    const bool done = nativeCall("S_callCpp3", [&] { mainDll(bytes.data(), &len, output.data()); });
    if (ok) *ok = done;
    if (!done) return {};
    return output;
}

// ---- socket ----

void CSocketConnectDemo::describe(Type<CSocketConnectDemo>& type) { type.field("port", &CSocketConnectDemo::port); }

// The configuration may name another port; 9001 is the fallback given to it.
int CSocketConnectDemo::defaultPort() { return AppConfig::GetInt("socketDemoPort", 9001); }

// The connection starts on the first frame and not on creation, because `connect()` sets `port`
// after adding the component. The cast to 16 bits relies on the range check made there.
void CSocketConnectDemo::onFirstFrame() {
    CTcpConnectT2L4::CParameter parameter(kLoopback, static_cast<uint16_t>(port), false);
    // `outcome` stays empty until this runs, which the page takes as still connecting. The
    // connection is only tested for success and isn't stored, so the parameter goes away when the
    // callback ends.
    parameter.d_ConnectResultCallBack = bind(this, [this](TcpConnection connection) {
        outcome = connection ? fmt::format("已连接 {}:{}", kLoopback, port) : fmt::format("连接失败 {}:{}", kLoopback, port);
        if (connection) logInfo("CSocketConnectDemo {}", outcome);
        else logError("CSocketConnectDemo {}", outcome);
    });
    // The parameter must be complete at this point, so the callback is set before the connect
    // begins.
    CTcpConnectT2L4::S_BeginConnect(parameter);
}

// ---- download ----

void CDownLoaderDemo::describe(Type<CDownLoaderDemo>& type) { type.field("o_Text", &CDownLoaderDemo::o_Text); }

CDownLoaderDemo::CDownLoaderDemo() = default;
CDownLoaderDemo::~CDownLoaderDemo() = default;

std::string CDownLoaderDemo::testAddress() {
    // Origin and path are joined as they stand. `kDownloadPath` has no leading slash, so the
    // origin has to end with one.
    return AppConfig::GetString("downloadDemoUrl", ServiceSettings::serverOrigin + kDownloadPath);
}

void CDownLoaderDemo::onFirstFrame() {
    const std::string url = testAddress();
    // Takes what follows the last slash: the default address gives "twinkle.mp3". With no slash at
    // all, `npos` + 1 wraps to 0 and the whole text becomes the name.
    const std::string fileName = url.substr(url.rfind('/') + 1);
    savePath = dataFolder() + "/mmm/kk/" + fileName;
    Log::E(tag, url + "______________" + savePath);
    loader_ = std::make_unique<CFileDownLoader>(*this, url, savePath, kDownloadTimeout);
    // The text node is looked up at each call, so a message that arrives when there is no node is
    // dropped. Both handlers hold a copy of `show`, since the local one is gone once this function
    // returns.
    const auto show = [this](const std::string& words) {
        if (Text* t = o_Text.get()) t->setText(words);
    };
    loader_->d_ProgressEvent = bind(this, [show](std::string progress) { show(progress); });
    loader_->d_ComplateEvent = bind(this, [this, show](bool ok) {
        if (ok) {
            show("下载完成");
            return;
        }
        logError("C_DownLoaderDemo 下载失败 {}", savePath);
        show("下载失败");
    });
    // Started last, so that both handlers are in place before the first progress or completion
    // event.
    loader_->S_StartLoad();
}

// ---- on-screen log ----

struct ErrTesk::Inbox {
    // Guards `lines`, which the log sink fills from any thread and the page empties.
    std::mutex lock;
    std::vector<std::string> lines;
};

void ErrTesk::describe(Type<ErrTesk>& type) { type.field("printLog", &ErrTesk::printLog); }

ErrTesk::~ErrTesk() {
    // A negative `sink_` means that no sink was added, as when the page goes before its first
    // frame.
    if (sink_ >= 0) removeLogSink(sink_);
}

void ErrTesk::onFirstFrame() {
    inbox_ = std::make_shared<Inbox>();
    // Lines come from any thread; the page takes them in on its own frames.
    sink_ = addLogSink([inbox = inbox_](LogLevel, std::string_view text) {
        std::lock_guard guard(inbox->lock);
        // The view is copied into a string, because the text behind it need not outlive this call.
        inbox->lines.emplace_back(text);
    });
}

void ErrTesk::HandleLog(const std::string& text) { devscenes::collectLogText(m_logs, text); }

void ErrTesk::onGui(ImmediateGui& gui) {
    if (inbox_) {
        std::vector<std::string> lines;
        {
            std::lock_guard guard(inbox_->lock);
            // The swap keeps the lock short and leaves the inbox empty. The lines are handled
            // after it is released: if handling them wrote to the log, the sink would lock this
            // same mutex, which a thread can't take twice.
            lines.swap(inbox_->lines);
        }
        for (const std::string& line : lines) HandleLog(line);
    }
    // Tested after the lines are taken in, so hiding the view doesn't lose them: they are there
    // when `printLog` is turned on again, and the inbox doesn't grow meanwhile.
    if (!printLog) return;
    Node* root = guiRoot ? guiRoot.get() : &node();
    const auto* rect = root->get<RectTransform>();
    // With no `RectTransform` on the root, the view falls back to 1000 by 300.
    const float width = rect ? rect->size().x : 1000;
    const float height = rect ? rect->size().y : 300;
    gui.setFontSize(24);
    gui.setAlignment(GuiAlign::Left);
    gui.beginScroll("LogView", {.width = width, .height = height});
    gui.label(m_logs, {.name = "Logs"});
    gui.endScroll();
}

// ---- the page ----

void UtilityDemos::describe(Type<UtilityDemos>& type) {
    type.field("progressText", &UtilityDemos::progressText).method("backScene", &UtilityDemos::backScene);
}

void UtilityDemos::backScene() { ZqSceneManager::Instance()->BackScene(); }

void UtilityDemos::connect() {
    const std::optional<int> typed = wholeNumber(port_);
    // Ports 1 to 65535 pass; "0", "70000" and text that isn't a whole number are refused, and no
    // node is added.
    if (!typed || *typed <= 0 || *typed > 65535) {
        said_ = "端口不是数字：" + port_;
        logError("CSocketConnectDemo: {}", said_);
        return;
    }
    const int port = *typed;
    Node& holder = node().addChild("CSocketConnectDemo");
    CSocketConnectDemo& demo = holder.add<CSocketConnectDemo>();
    demo.port = port;
    // Each press adds a new node and points `socket_` at the newest demo. Earlier ones aren't
    // removed here, but their outcome is no longer shown.
    socket_.reset(&demo);
    // `said_` goes before the socket's state in `onGui`, so an old message would hide the progress
    // of this connection.
    said_.clear();
}

void UtilityDemos::download() {
    Node& holder = node().addChild("CDownLoaderDemo");
    CDownLoaderDemo& demo = holder.add<CDownLoaderDemo>();
    // Set before the component's first frame, when its download starts and begins to report to
    // this text.
    demo.o_Text = progressText;
}

void UtilityDemos::onGui(ImmediateGui& gui) {
    gui.setFontSize(34);
    gui.label("小工具演示 Utility demos", {.height = 56, .name = "Title"});
    gui.setFontSize(26);
    gui.beginRow();
    gui.setFill(palette::sun);
    if (gui.button("VarintTests")) Varint_test::VarintTests();
    gui.setFill(palette::berry);
    if (gui.button("S_callCpp")) said_ = CCpp::S_callCpp() ? "S_callCpp 完成" : "S_callCpp 失败：没有 test.dll";
    if (gui.button("S_callCpp2")) said_ = CCpp::S_callCpp2() ? "S_callCpp2 完成" : "S_callCpp2 失败：没有 test.dll";
    if (gui.button("S_callCpp3")) {
        bool ok = false;
        // The input is 16 zero bytes and the output is dropped; the page shows only whether the
        // call went through.
        CCpp::S_callCpp3(std::vector<uint8_t>(16, 0), &ok);
        said_ = ok ? "S_callCpp3 完成" : "S_callCpp3 失败：没有 ImageChangeDll.dll";
    }
    gui.endRow();
    gui.beginRow();
    gui.label("端口");
    // The default is filled in once. Without the flag, a field that the user had emptied couldn't
    // be told from one not yet filled.
    if (!portShown_) {
        port_ = std::to_string(CSocketConnectDemo::defaultPort());
        portShown_ = true;
    }
    // Read before the connect button, so `connect()` sees what was typed up to this frame.
    port_ = gui.textField("Port", port_, {.width = 160});
    gui.setFill(palette::grass);
    if (gui.button("连接", {.name = "Connect"})) connect();
    gui.setFill(palette::sky);
    if (gui.button("下载", {.name = "Download"})) download();
    gui.endRow();
    std::string state = said_;
    // A message in `said_` wins, then the newest connection's outcome or a waiting text, and last
    // the hint to press a button. After a good `connect()` the label therefore goes from "连接中…" to
    // the outcome.
    if (state.empty() && socket_) state = socket_->outcome.empty() ? "连接中…" : socket_->outcome;
    gui.label(state.empty() ? "按一个按钮试试" : state, {.name = "Said"});
}

} // namespace pellomar
