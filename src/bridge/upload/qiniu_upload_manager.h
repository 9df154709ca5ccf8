// Uploads recorded practice audio: the API hands out a storage key and token, the host transfers the file to the
// cloud storage, and each uploaded file is registered with the API. Files go one at a time; each is tried twice.
#pragma once

#include "bridge/api/api_request.h"
#include "platform/base/lifetime.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace pellomar {

struct UploadData {
    std::string path;
    int uploadCount = 0;
    ApiParams uploadParams;

    std::string param(const std::string& name) const;
    bool has(const std::string& name) const;
};

class QiNiuUploadManager : public Trackable {
public:
    /// Queues a file with the fields of its record (the caller's; "uid", "record_url" and "record_Token" are added).
    static void UpLoadRecordFile(const std::string& path, ApiParams params);
    static QiNiuUploadManager* current() { return instance.get(); }

    void CheckUploadStack();
    void GetUploadToken(std::function<void(const std::string& key, const std::string& token)> onGetOver);
    void UploadFile(const UploadData& uploadData, std::function<void()> UploadOver = {});
    void OnVideoUploadCompleteCallback(const std::string& content);
    void Clear();

    std::deque<UploadData> uploadDatasQueue;
    UploadData currentData;
    bool isUpload = false;

    static inline std::unique_ptr<QiNiuUploadManager> instance;

private:
    void startHostUpload();
};

} // namespace pellomar
