// Event keys that have a number as well as a name; senders turn the value into the key by its name.
#pragma once

#include <string_view>

namespace pellomar {

enum class ZqEventType {
    ConnectSucceed = 0,
    OnLessonDownloading = 1,
    OnGetMessage = 2,
    RefreshLoginStatus = 3,
    BackCoursePage = 4,
    ChangeViewFromHomePanel = 5,
    OnGetNewNotice = 6,
    OnDownloadAppProgress = 7,
};

std::string_view eventKey(ZqEventType type);

} // namespace pellomar
