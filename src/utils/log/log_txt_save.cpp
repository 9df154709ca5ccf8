/*
 * Renders log messages as HTML and appends them to local files in batches. `S_AddLog` numbers and
 * queues a message under `lock_`; the queue goes through `htmlLogLines` to the current file when
 * it outgrows `kBatch`, when the file changes, on each message in realtime mode, or through
 * `SaveData`. A shared list of live logs lets `S_SaveDataAll` and `S_ClearAll` reach them.
 * `registryLock` guards that list and `lock_` guards one log's queue and path; neither is taken
 * while the other is held, so the two need no fixed order.
 */
#include "utils/log/log_txt_save.h"

#include "utils/io/c_path.h"
#include "utils/text/string_extend.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace pellomar {

namespace {

std::mutex& registryLock() {
    static std::mutex lock;
    return lock;
}
// Holds plain pointers and owns none of the logs; read or change it only under `registryLock`.
std::vector<CLogTxtSave*>& o_localLogs() {
    static std::vector<CLogTxtSave*> logs;
    return logs;
}

std::tm localNow() {
    std::time_t seconds = static_cast<std::time_t>(wallClockNowMs() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Stepping past the inserted text keeps a replacement that contains `from` from being replaced
    // again. `from` must not be empty, or the loop would not end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

/// Log text enters the page as text, never as markup.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each source character is looked at once, so the "&" of an inserted entity is not escaped
        // again. UTF-8 bytes above 127 match no case and pass through unchanged.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// The script finds stack-trace lines by their colour, #006060, and hides them with the line break
// that follows. A click on another line toggles the next font element, so each message line must
// come directly before its trace line.
constexpr std::string_view kHead =
    "<head><meta charset=\"UTF-8\"><style>body{margin:0 auto;width:10000px;height:1000px;}</style></head>\r\n"
    "<body style=\"background-color:#222222\">\r\n"
    "<script>window.onload=function(){var fonts=document.getElementsByTagName('font');"
    "for(var i=0;i<fonts.length;i++){var f=fonts[i];"
    "if((f.getAttribute('color')||'').toLowerCase()=='#006060'){f.style.display='none';"
    "var n=f.nextElementSibling;if(n)n.style.display='none';}"
    "else{f.onclick=(function(me){return function(){var t=me.nextElementSibling;"
    "while(t&&t.tagName!='FONT')t=t.nextElementSibling;if(!t)return;"
    "var show=t.style.display=='none';t.style.display=show?'':'none';"
    "var b=t.nextElementSibling;if(b)b.style.display=show?'':'none';};})(f);}}};</script>\r\n";

} // namespace

std::string htmlLogLines(const CLogTxtSave::MLog& message) {
    std::string text = message.log;
    // Newlines travel as \x01 through the escaping and become line breaks only afterwards;
    // inserted earlier, the "<br>" would itself be escaped and shown as text.
    replaceAll(text, "\n", "\x01");
    auto [plain, mark] = CString_Extend::S_GetLogColor(text);
    std::string shown = escapeHtml(plain);
    replaceAll(shown, "\x01", "<br>&ensp;&ensp;&ensp;&ensp;");
    struct Style {
        const char* colour;
        const char* background;
    };
    std::string out;
    int level = static_cast<int>(message.msgType);
    static constexpr Style styles[] = {
        {"990022", "#220000"}, {"9999bb", nullptr}, {"999900", "#444400"}, {"609940", nullptr}, {"ff00ff", "#880088"}};
    // A type outside 0 to 4 has no entry in `styles`, so it yields no message line, only the trace
    // line below.
    if (level >= 0 && level <= 4) {
        const Style& style = styles[level];
        // A colour mark is only honoured when it is six hexadecimal digits.
        std::string colour = style.colour;
        if (mark && std::all_of(mark->begin(), mark->end(), [](unsigned char c) { return std::isxdigit(c); }))
            colour = *mark;
        if (style.background)
            out += fmt::format("\t<font size = '1' color = '#{}' style='background-color:{}' > {}>--{}</font><br/>\r\n",
                               colour, style.background, message.msgIndex, shown);
        else
            out += fmt::format("\t<font size = '1' color = '#{}' > {}>--{}</font><br/>\r\n", colour, message.msgIndex,
                               shown);
    }
    std::string trace = escapeHtml(message.stackTrace);
    replaceAll(trace, "\n", "<br>");
    // This colour must stay equal to the one tested by the script in `kHead`, or traces would no
    // longer start hidden.
    out += "\t<font size = '1' color = '#006060' > " + escapeHtml(message.time) + "===>" + trace + "</font><br/>\r\n";
    return out;
}

namespace {
// Said on stderr, not through the log, which would come back here.
void cannotSave(bool& said, const std::string& why) {
    // The flag belongs to one log object and covers both failed creation and failed appending, so
    // the first failure of either kind silences the later ones.
    if (said) return;
    said = true;
    std::fprintf(stderr, "the log file is not saved: %s\n", why.c_str());
}
} // namespace

CLogTxtSave::CLogTxtSave(std::string onlyName, std::string prefixPath, bool isRealtimeSave)
    : prefixPath_(std::move(prefixPath)), isRealtimeSave_(isRealtimeSave) {
    if (prefixPath_.empty()) {
        const char* home = std::getenv("HOME");
        prefixPath_ = std::string(home ? home : ".") + "/Desktop/logList";
    }
    std::string cleaned;
    // A "/" is kept, and since the name starts the file's relative path, it makes a further
    // subfolder.
    for (char c : onlyName)
        if (std::string_view("\\:?*\"<>").find(c) == std::string_view::npos) cleaned += c;
    std::tm now = localNow();
    onlyName_ = fmt::format("{:02}.{:02}.{:02} {}", now.tm_hour, now.tm_min, now.tm_sec, cleaned);
    fileName_ = fmt::format("{}/{:04}年{:02}月{:02}号/{:02}点{:02}分{:02}秒", cleaned, now.tm_year + 1900,
                            now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
    {
        std::lock_guard guard(lock_);
        createLocked();
    }
    // Listed only once its file exists: a log whose file cannot be made (a full or read-only folder) throws, and a
    // constructor that throws runs no destructor to take it off the list again.
    std::lock_guard guard(registryLock());
    o_localLogs().push_back(this);
    registered_ = true;
}

// Does not write the queue: call `SaveData` or `S_Clear` first to keep the last messages. Removal
// does nothing if `S_Clear` has already taken this log off the list.
CLogTxtSave::~CLogTxtSave() {
    std::lock_guard guard(registryLock());
    auto& logs = o_localLogs();
    logs.erase(std::remove(logs.begin(), logs.end(), this), logs.end());
}

std::string CLogTxtSave::o_saveFullPath() const {
    std::lock_guard guard(lock_);
    return saveFullPath_;
}

void CLogTxtSave::setSaveFullPath(std::string path) {
    // The new path holds until `createLocked` next builds one, at the latest when the message
    // count reaches the next file.
    std::lock_guard guard(lock_);
    saveFullPath_ = std::move(path);
}

void CLogTxtSave::S_CreateFile() {
    std::lock_guard guard(lock_);
    createLocked();
}

// The caller must hold `lock_`. The index comes from the message count, so a call before the next
// multiple of 3000 gives the same name again and truncates that file.
void CLogTxtSave::createLocked() {
    fileIndex_ = msgIndex_ / maxMsgNumberLimit;
    saveFullPath_ = fmt::format("{}/{}-{}.html", prefixPath_, fileName_, fileIndex_);
    std::filesystem::create_directories(std::filesystem::path(saveFullPath_).parent_path());
    std::ofstream file(saveFullPath_, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + saveFullPath_);
    file << "\xEF\xBB\xBF" << fmt::format("<html>\r\n<title>{}-{}</title>\r\n", escapeHtml(onlyName_), fileIndex_)
         << kHead << "<font size = '3' color = '#00bb88' > " << escapeHtml(fileName_) << " </font><br/>\r\n<br/>";
    if (!file) throw std::runtime_error("cannot write " + saveFullPath_);
}

void CLogTxtSave::S_AddLog(LogType0 type, std::string_view tag, std::string_view currentTime,
                           std::string_view condition, std::string_view stackTrace) {
    std::string text = tag.empty() ? std::string(condition) : std::string(tag) + "..........." + std::string(condition);
    std::lock_guard guard(lock_);
    int64_t number = msgIndex_++;
    // The count is already raised here: message 2999 makes it 3000, and 3000 / 3000 = 1 differs
    // from file 0, so message 2999 is the first one in file 1.
    if (msgIndex_ / maxMsgNumberLimit != fileIndex_) {
        // Must run before `createLocked` changes the path, or the messages still queued would land
        // in the new file.
        saveLocked();
        try {
            createLocked();
        } catch (const std::exception& e) { cannotSave(saveFailed_, e.what()); }
    }
    logList_.push_back({type, number, std::move(text), std::string(stackTrace), std::string(currentTime)});
    // With a batch of 300, the 301st queued message triggers the write.
    if (logList_.size() > kBatch || isRealtimeSave_) saveLocked();
}

void CLogTxtSave::SaveData() {
    std::lock_guard guard(lock_);
    saveLocked();
}

void CLogTxtSave::saveLocked() {
    if (logList_.empty()) return;
    std::string lines;
    for (const MLog& message : logList_) lines += htmlLogLines(message);
    // Emptied before the write, so a disk that keeps failing cannot make the queue grow without
    // end.
    logList_.clear();
    std::ofstream file(saveFullPath_, std::ios::binary | std::ios::app);
    file << lines;
    // Closing flushes the buffered text, so the check below also sees errors that appear only
    // then.
    file.close();
    if (!file) cannotSave(saveFailed_, "cannot append to " + saveFullPath_);
}

void CLogTxtSave::S_Clear() {
    // Saving comes first and releases `lock_` before the list is locked. The object stays usable
    // afterwards, but `S_SaveDataAll` no longer reaches it.
    SaveData();
    std::lock_guard guard(registryLock());
    auto& logs = o_localLogs();
    logs.erase(std::remove(logs.begin(), logs.end(), this), logs.end());
}

void CLogTxtSave::S_SaveDataAll() {
    std::vector<CLogTxtSave*> logs;
    {
        std::lock_guard guard(registryLock());
        // Works on a copy so that the list is not locked during the file writes.
        logs = o_localLogs();
    }
    for (CLogTxtSave* log : logs) {
        log->SaveData();
        std::fputs(("log保存成功: " + log->o_saveFullPath() + "\n").c_str(), stdout);
    }
}

void CLogTxtSave::S_ClearAll() {
    // Takes the front log afresh each round, because `S_Clear` locks the list itself and the mutex
    // is not recursive. Each `S_Clear` removes that log, which brings the loop to its end.
    for (;;) {
        CLogTxtSave* first = nullptr;
        {
            std::lock_guard guard(registryLock());
            if (o_localLogs().empty()) return;
            first = o_localLogs().front();
        }
        std::fputs(("log对象清理....: " + first->o_saveFullPath() + "\n").c_str(), stdout);
        first->S_Clear();
    }
}

} // namespace pellomar
