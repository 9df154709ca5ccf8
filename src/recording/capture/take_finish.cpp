/*
 * Turns the end of a camera capture into one answer for the caller, success or failure, with the
 * take's path. In wait a host notice and a timer race each other, while settle and refuse share
 * later, which uses a zero-length timer instead. All of them end in answer. Each new request first
 * runs cancel, so path_, done_ and timer_ belong to one take at a time.
 */
#include "recording/capture/take_finish.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"

#include <filesystem>

namespace pellomar {

bool takeFinished(const std::string& notice, const std::string& path) { return notice == "1" && takeOnDisk(path); }

bool takeOnDisk(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // On an error file_size returns the largest uintmax_t value, which would pass the > 0 test, so
    // ec has to be checked after it.
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 && !ec;
}

TakeFinish::~TakeFinish() { cancel(); }

void TakeFinish::wait(std::string path, Done done, float seconds) {
    cancel();
    path_ = std::move(path);
    done_ = std::move(done);
    joined_ = true;
    NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(this, &TakeFinish::onNotice));
    timer_ = Timer::AddTimer(seconds, "", false, true)->OnCompleted(bind(this, [this] {
        timer_.reset();
        logWarning("the camera file was not reported within the wait: {}", path_);
        answer(false);
    }));
}

void TakeFinish::settle(std::string path, Done done) { later(std::move(path), std::move(done), true); }

void TakeFinish::refuse(std::string path, Done done) { later(std::move(path), std::move(done), false); }

void TakeFinish::later(std::string path, Done done, bool fromDisk) {
    cancel();
    path_ = std::move(path);
    done_ = std::move(done);
    // Answered a frame later, as a notice would be: the caller finishes its own step first.
    timer_ = Timer::AddTimer(0, "", false, true)->OnCompleted(bind(this, [this, fromDisk] {
        timer_.reset();
        // The "1" stands in for the host's notice, so the disk check alone decides; refuse comes
        // with fromDisk false and fails without looking.
        answer(fromDisk && takeFinished("1", path_));
    }));
}

void TakeFinish::cancel() {
    leaveHost();
    if (timer_) Timer::DelTimer(timer_);
    timer_.reset();
    done_ = nullptr;
}

void TakeFinish::onNotice(const std::string& text) {
    if (!done_) return;
    if (timer_) Timer::DelTimer(timer_);
    timer_.reset();
    answer(takeFinished(text, path_));
}

void TakeFinish::answer(bool ok) {
    leaveHost();
    // done_ is emptied before the call, so the callback may start another wait on this object
    // without losing it afterwards.
    Done done = std::move(done_);
    done_ = nullptr;
    if (done) done(FinishedTake{ok, path_});
}

void TakeFinish::leaveHost() {
    if (!joined_) return;
    joined_ = false;
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &TakeFinish::onNotice));
}

} // namespace pellomar
