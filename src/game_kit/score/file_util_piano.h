// Score files fetched into the writable folder "qvt/", named by the last segment of their address.
#pragma once

#include "bridge/api/api_request.h"

#include <string>

namespace pellomar::FileUtil_Piano {

/// The part of `url` after its last "/", cut before its first "?"; empty when `gogogo` is false or `url` is empty.
std::string getLastPath(const std::string& url, bool gogogo);
void CreateDirIfNotExists(const std::string& dirFullPath);
/// Where a score address is saved: the writable folder + "/qvt/" + its file name. Empty when the address ends in no
/// usable file name ("..", an empty segment), so that nothing is written outside the folder.
std::string getQvtSavePath(const std::string& qvt_url, bool gogogo);
/// Downloads once: a file already saved under that name answers at once with success.
void downloadQvt(const std::string& qvt_url, APIRequest::APIDownloadCompleteCallback completeCallback);

} // namespace pellomar::FileUtil_Piano
