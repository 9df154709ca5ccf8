// The small utility demos, on one page: the varint round trip, calls into the two native desktop test libraries, a
// TCP connection to this machine, a file download, and an on-screen view of the log that shows what each of them
// said.
#pragma once

#include "platform/ui/immediate_gui.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Text;
class CFileDownLoader;

/// Writes each demo value as a varint and reads it back, logging both.
class Varint_test {
public:
    static constexpr const char* tag = "Varint_test";
    static void VarintTests();
    static void VarintTest(int32_t value);
};

/// Calls into the native desktop test libraries "test.dll" and "ImageChangeDll.dll". Neither ships with the app: a
/// missing library or entry fails the call with a logged error, and the routine says so by returning false.
class CCpp {
public:
    static bool S_callCpp(const std::vector<std::string>& args = {});
    static bool S_callCpp2(const std::vector<std::string>& args = {});
    /// The library's output buffer, or nothing when the call failed.
    static std::vector<uint8_t> S_callCpp3(std::vector<uint8_t> bytes, bool* ok = nullptr);
    static constexpr int kOutputSize = 415811;
};

/// Connects to a TCP listener on this machine once, on its first frame. The port is a setting; the page may give
/// another before the demo starts.
class CSocketConnectDemo : public Behaviour {
public:
    static void describe(Type<CSocketConnectDemo>& type);
    static int defaultPort();

    int port = 9001;
    /// What became of the connection: "" while it is made, else the words the page shows.
    std::string outcome;

protected:
    void onFirstFrame() override;
};

/// Downloads the test address (a setting) into the writable folder's "mmm/kk/" once, on its first frame, showing
/// the progress in `o_Text`.
class CDownLoaderDemo : public Behaviour {
public:
    static void describe(Type<CDownLoaderDemo>& type);
    CDownLoaderDemo();
    ~CDownLoaderDemo() override;
    static constexpr const char* tag = "C_DownLoaderDemo";
    static std::string testAddress();

    Ref<Text> o_Text;
    std::string savePath;

protected:
    void onFirstFrame() override;

private:
    std::unique_ptr<CFileDownLoader> loader_;
};

/// The on-screen log: every line the app logs, in a scroll view while `printLog` is on. The text is dropped whole
/// once it passes 15000 characters.
class ErrTesk : public GuiPage {
public:
    static void describe(Type<ErrTesk>& type);
    ~ErrTesk() override;

    bool printLog = true;
    std::string m_logs;

    void HandleLog(const std::string& text);

protected:
    void onFirstFrame() override;
    void onGui(ImmediateGui& gui) override;

private:
    struct Inbox;
    std::shared_ptr<Inbox> inbox_;
    int sink_ = -1;
};

/// The page: a button for each demo, and what the connection and the download came to.
class UtilityDemos : public GuiPage {
public:
    static void describe(Type<UtilityDemos>& type);
    void backScene();

    Ref<Text> progressText;

protected:
    void onGui(ImmediateGui& gui) override;

private:
    void connect();
    void download();
    std::string port_;
    bool portShown_ = false;
    std::string said_;
    Ref<CSocketConnectDemo> socket_;
};

} // namespace pellomar
