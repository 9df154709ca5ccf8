/*
 * Carries out the same playback operations twice, over a MediaPlayer for video and over an
 * AudioSource with a decoded clip for sound. Positions and lengths cross these methods in
 * milliseconds. A video seek can take several frames, so a play or pause asked for meanwhile is
 * kept in isPlaying and carried out by the onSeekOver routine; sound is positioned directly, but
 * needs a clip from open before it can play or move.
 */
#include "lesson/resources/bit_video_player.h"

#include "platform/audio/audio_decode.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

#include <algorithm>

namespace pellomar {

// ---- Video.

void BITVideoPlayer::describe(Type<BITVideoPlayer>& type) {
    type.field("_mediaPlayer", &BITVideoPlayer::_mediaPlayer)
        .field("_displayUGUI", &BITVideoPlayer::_displayUGUI)
        .method("onPlayClick", &BITVideoPlayer::onPlayClick)
        .method("onRemoveClick", &BITVideoPlayer::onRemoveClick);
}

BITVideoPlayer* BITVideoPlayer::Create() { return instantiate<BITVideoPlayer>(kTemplate); }

void BITVideoPlayer::onCreated() {
    if (_mediaPlayer) _mediaPlayer->onEvent.add(bind(this, &BITVideoPlayer::OnVideoEvent));
    if (_displayUGUI && _mediaPlayer) _displayUGUI->setPlayer(_mediaPlayer.get());
}

void BITVideoPlayer::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    Log::i("BITVideoPlayer", std::string("On BITVideoPlayer VideoEvent: ") + videoEventName(event), false);
}

void BITVideoPlayer::Load(const std::string& url) {
    // Loading the address already open changes nothing, position included, so a caller that wants
    // the start has to seek as well; open below reopens even the same path.
    if (url == curVideoUrl || !_mediaPlayer) return;
    _mediaPlayer->open(url, false);
    curVideoUrl = url;
}

void BITVideoPlayer::open(const std::string& path) {
    if (!_mediaPlayer) return;
    _mediaPlayer->open(path, false);
    curVideoUrl = path;
}

void BITVideoPlayer::rewind() {
    if (_mediaPlayer) _mediaPlayer->seek(0);
}

float BITVideoPlayer::durationMs() const { return _mediaPlayer ? static_cast<float>(_mediaPlayer->durationMs()) : 0; }

float BITVideoPlayer::positionMs() const {
    return _mediaPlayer ? static_cast<float>(_mediaPlayer->currentTimeMs()) : 0;
}

void BITVideoPlayer::moveTo(float ms) {
    // Raises negatives to 0 and drops fractions: -20 seeks to 0, 1500.7 to 1500. The upper end is
    // not limited here.
    if (_mediaPlayer) _mediaPlayer->seek(static_cast<std::int64_t>(std::max(0.0f, ms)));
}

bool BITVideoPlayer::isMediaPlaying() const { return _mediaPlayer && _mediaPlayer->isPlaying(); }

void BITVideoPlayer::SetMediaPlayState(bool isPlay) {
    // Stored before any return, because onSeekOver reads it when the seek ends.
    isPlaying = isPlay;
    // Ends an earlier wait, so that a new request does not leave two routines acting on the
    // player.
    StopCheckSeek();
    if (!_mediaPlayer) return;
    if (_mediaPlayer->isSeeking()) {
        startRoutine(onSeekOver(), "onSeekOverCorou");
        return;
    }
    if (isPlay) _mediaPlayer->play();
    else _mediaPlayer->pause();
}

Routine BITVideoPlayer::onSeekOver() {
    // Gives up after kSeekWaitFrames, about a third of a second at 60 frames a second, and then
    // applies the state even if the seek still runs. The player is tested again after each wait,
    // as it can go away between frames.
    for (int i = 0; i < kSeekWaitFrames && _mediaPlayer && _mediaPlayer->isSeeking(); ++i) co_await wait::endOfFrame();
    if (!_mediaPlayer) co_return;
    if (isPlaying) _mediaPlayer->play();
    else _mediaPlayer->pause();
}

void BITVideoPlayer::StopCheckSeek() { stopRoutine("onSeekOverCorou"); }

void BITVideoPlayer::setSpeed(float rate) {
    if (_mediaPlayer) _mediaPlayer->setRate(rate);
}
void BITVideoPlayer::setVolume(float volume) {
    if (_mediaPlayer) _mediaPlayer->setVolume(volume);
}
void BITVideoPlayer::setMuteAudio(bool mute) {
    if (_mediaPlayer) _mediaPlayer->setMuted(mute);
}
void BITVideoPlayer::setUVRect(glm::vec4 rect) {
    if (_displayUGUI) _displayUGUI->setUvRect(rect);
}
void BITVideoPlayer::setScaleMode(ScaleMode mode) {
    if (_displayUGUI) _displayUGUI->setScaleMode(mode);
}

// ---- Audio.

void BITAudioPlayer::describe(Type<BITAudioPlayer>& type) {
    type.method("onPlayClick", &BITAudioPlayer::onPlayClick).method("onRemoveClick", &BITAudioPlayer::onRemoveClick);
}

BITAudioPlayer* BITAudioPlayer::Create() { return instantiate<BITAudioPlayer>(kTemplate); }

void BITAudioPlayer::onCreated() {
    _audioSource = Ref<AudioSource>(node().get<AudioSource>());
    if (!_audioSource) _audioSource = Ref<AudioSource>(&node().add<AudioSource>());
}

void BITAudioPlayer::open(const std::string& path) {
    auto bytes = readFile(path);
    std::unique_ptr<AudioClip> clip = bytes ? decodeAudio(path, *bytes) : nullptr;
    // A failed read or decode returns before anything is replaced, so the earlier clip stays
    // loaded.
    if (!clip) {
        Log::E("BITAudioPlayer", "playLocalAudio________playLocalAudio failed " + path, false);
        return;
    }
    if (!_audioSource) {
        Log::E("BITAudioPlayer", "AudioSource is null", false);
        return;
    }
    // The source was given a bare pointer to the old clip, which the assignment below destroys, so
    // playback stops first and the new pointer is set straight after.
    _audioSource->stop();
    _audioClip = std::move(clip);
    _audioSource->setClip(_audioClip.get());
    _audioSource->stop();
}

void BITAudioPlayer::rewind() {
    if (!_audioSource || !_audioClip) return;
    _audioSource->setClip(_audioClip.get());
    _audioSource->setTime(0);
}

float BITAudioPlayer::durationMs() const { return _audioClip ? _audioClip->length() * 1000 : 0; }

float BITAudioPlayer::positionMs() const { return _audioSource ? _audioSource->time() * 1000 : 0; }

void BITAudioPlayer::moveTo(float ms) {
    if (!_audioSource || !_audioClip) return;
    // Milliseconds become seconds, kept within the clip: 90000 in a 60-second clip gives 60.
    _audioSource->setTime(std::clamp(ms / 1000, 0.0f, _audioClip->length()));
}

bool BITAudioPlayer::isMediaPlaying() const { return _audioSource && _audioSource->isPlaying(); }

void BITAudioPlayer::SetMediaPlayState(bool isPlay) {
    isPlaying = isPlay;
    if (!_audioSource || !_audioClip) return;
    if (isPlay) {
        // Resuming is tried first so that a paused clip goes on from where it was; play follows
        // only if the source is still not playing, as with a clip not yet started.
        if (!_audioSource->isPlaying()) _audioSource->unPause();
        if (!_audioSource->isPlaying()) _audioSource->play();
    } else {
        _audioSource->pause();
    }
}

} // namespace pellomar
