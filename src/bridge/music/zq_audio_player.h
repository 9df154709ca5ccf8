// The engine part's wrapper of the host's music player: a play list as JSON, play commands and queries, and the
// player's events as four callbacks. The host calls its listener on its own thread; the callbacks reach the app on
// the main thread.
#pragma once

#include "platform/scene/object.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;

using OnCompletionCallbackDelegate = std::function<void()>;
using OnErrorCallbackDeleate = std::function<void(int code, const std::string& des)>;
using OnStateChangedDelegate = std::function<void(int status)>;
using OnIndexChangedCallbackDelegate = std::function<void(int index)>;

/// What the host player calls by method name.
class PlayerEventListenerImpl : public Object {
public:
    static void describe(Type<PlayerEventListenerImpl>& type);
    void OnCompletionCallback();
    void OnErrorCallback(int code, const std::string& des);
    void OnStateChangedCallback(int status);
    void OnIndexChangedCallback(int index);

    OnCompletionCallbackDelegate onCompletionCallback;
    OnErrorCallbackDeleate onErrorCallback;
    OnStateChangedDelegate onStateChanged;
    OnIndexChangedCallbackDelegate onIndexChangedCallback;
};

class ZqAudioPlayer {
public:
    static void Create(const std::string& listJson = "");
    static void SetPlayType(int type);
    static void SetList(const std::string& listJson);
    static void Play();
    static void Pause();
    static void Stop();
    static void Seek(float secend);
    static void PlayWithUrl(const std::string& url);
    static void PlayWithIndex(int index);
    static void PlayNext();
    static void PlayPrevious();
    static void Free();
    static int GetCurrentIndex();
    static int GetCurrentId();
    static bool IsPlaying();
    static int GetDuration();
    static int GetCurrentTimePlayed();
    static int GetCurrentProgress() { return 0; }

    static void SetOnCompletionCallback(OnCompletionCallbackDelegate handler);
    static void SetOnErrorCallback(OnErrorCallbackDeleate handler);
    static void SetOnPlayStateChanged(OnStateChangedDelegate handler);
    static void SetIndexChangedCallback(OnIndexChangedCallbackDelegate handler);

    static bool created();

    static inline OnCompletionCallbackDelegate onCompletionCallback;
    static inline OnErrorCallbackDeleate onErrorCallback;
    static inline OnStateChangedDelegate onStateChanged;
    static inline OnIndexChangedCallbackDelegate onIndexChangedCallback;
};

} // namespace pellomar
