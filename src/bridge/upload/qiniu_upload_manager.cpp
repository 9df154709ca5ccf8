/*
 * Runs an upload queue whose front entry is the file in flight. UpLoadRecordFile creates the
 * manager on demand and subscribes it to the host's completion event; CheckUploadStack starts the
 * front file, and the completion handler removes or keeps that file and calls CheckUploadStack
 * again. startHostUpload reads currentData, a copy of the front entry that must be refreshed when
 * the entry gains fields. Clear ends the cycle and gives up the manager with whatever is still
 * queued, after which its members must not be touched.
 */
#include "bridge/upload/qiniu_upload_manager.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/data/json.h"
#include "platform/scene/engine.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

std::string UploadData::param(const std::string& name) const {
    for (auto& [k, v] : uploadParams)
        if (k == name) return v;
    return {};
}

bool UploadData::has(const std::string& name) const {
    for (auto& [k, v] : uploadParams)
        if (k == name) return true;
    return false;
}

void QiNiuUploadManager::UpLoadRecordFile(const std::string& path, ApiParams params) {
    if (PlatformUtil::isEditor()) return;
    if (!instance) {
        instance = std::make_unique<QiNiuUploadManager>();
        NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.add(
            bind(instance.get(), &QiNiuUploadManager::OnVideoUploadCompleteCallback));
    }
    UploadData data{path, 0, std::move(params)};
    data.uploadParams.emplace_back("uid", UserHelper::Instance().UID());
    instance->uploadDatasQueue.push_back(std::move(data));
    // While a file is in flight the new one just waits; the completion handler comes to it in
    // turn.
    if (!instance->isUpload) instance->CheckUploadStack();
}

void QiNiuUploadManager::CheckUploadStack() {
    if (uploadDatasQueue.empty()) {
        isUpload = false;
        logInfo("七牛：全部上传完毕~");
        Clear();
        return;
    }
    isUpload = true;
    UploadData& head = uploadDatasQueue.front();
    ++head.uploadCount;
    currentData = head;
    // A second attempt finds the key and token of the first in the entry and reuses them without
    // asking the API again.
    if (head.has("record_url") && head.has("record_Token")) {
        logInfo("七牛：重新上传  {}  {}", head.param("record_url"), head.path);
        startHostUpload();
        return;
    }
    GetUploadToken([this](const std::string& key, const std::string& token) {
        if (uploadDatasQueue.empty()) return;
        UploadData& file = uploadDatasQueue.front();
        file.uploadParams.emplace_back("record_url", key);
        file.uploadParams.emplace_back("record_Token", token);
        // The copy made before the request lacks the key and token that startHostUpload needs.
        currentData = file;
        logInfo("七牛：上传  {}  {}", key, file.path);
        startHostUpload();
    });
}

void QiNiuUploadManager::startHostUpload() {
    NativeBridgeHelper::UploadVideo(currentData.path, currentData.param("record_url"),
                                    currentData.param("record_Token"));
}

void QiNiuUploadManager::GetUploadToken(std::function<void(const std::string&, const std::string&)> onGetOver) {
    APIRequest::Create()->Send(
        APIRequest::kHttpMethodGET, "upload/token", nullptr,
        bind(this, [this, onGetOver](APIRequest&, bool success, const std::string& text) {
            const JsonNode reply = JsonNode::parse(text);
            const std::string key = reply["data"]["key"].asString(), token = reply["data"]["token"].asString();
            // A failed request or a reply without both values ends the manager, and onGetOver is
            // not called.
            if (!success || !reply.isObject() || reply["error"].asInt() != 0 || key.empty() || token.empty()) {
                Clear();
                return;
            }
            onGetOver(key, token);
        }));
}

// UploadOver runs after a failed request too. The reply handler holds nothing of the manager,
// which may be gone by then.
void QiNiuUploadManager::UploadFile(const UploadData& uploadData, std::function<void()> UploadOver) {
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "upload/record", uploadData.uploadParams,
                               detached([UploadOver](APIRequest&, bool, const std::string&) {
                                   if (UploadOver) UploadOver();
                               }));
}

void QiNiuUploadManager::OnVideoUploadCompleteCallback(const std::string& content) {
    const UploadResult result = parseUploadResult(content);
    // Another uploader's file finishing is not ours.
    if (uploadDatasQueue.empty() || !result.isFor(uploadDatasQueue.front().param("record_url"))) return;
    const bool ok = result.value == 1;
    if (ok) {
        // The record is sent before the pop, because the reference to the front entry dies with
        // it.
        UploadFile(uploadDatasQueue.front());
        uploadDatasQueue.pop_front();
    } else if (uploadDatasQueue.front().uploadCount > 1) {
        // uploadCount is 1 after the first failure, so the file stays in front and goes again; at
        // 2 it is dropped and the next one follows.
        uploadDatasQueue.pop_front();
    }
    logInfo("七牛：上传  {}", ok ? "True" : "False");
    // Must stay the last step, since an empty queue leads to Clear, which can delete this object.
    CheckUploadStack();
}

void QiNiuUploadManager::Clear() {
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onQiniuUploadComplateCallback.remove(
            bind(this, &QiNiuUploadManager::OnVideoUploadCompleteCallback));
    // Dropping the manager from inside its own handler: let it go at the end of the frame.
    if (instance.get() == this) {
        // release() empties instance at once, so a file queued before the deletion gets a new
        // manager.
        QiNiuUploadManager* self = instance.release();
        if (Engine::exists()) engine().queue().post([self] { delete self; });
        else delete self;
    }
}

} // namespace pellomar
