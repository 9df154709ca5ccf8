/*
 * Animates the accuracy ring and runs the count-down of the result panels. The ring's fill drives
 * the percentage label, while the marker turns in a tween of its own with the same length and
 * easing. The count-down is a routine that `start` replaces and `stop` ends without raising
 * `onDone`.
 */
#include "practice/chords/kit/result_widgets.h"

#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "utils/text/percent.h"

#include <cmath>

namespace pellomar {

void AccuracyRing::describe(Type<AccuracyRing>& type) {
    type.field("ring", &AccuracyRing::ring)
        .field("percentLabel", &AccuracyRing::percentLabel)
        .field("pointer", &AccuracyRing::pointer);
}

std::string AccuracyRing::percentText(float fill) {
    return std::to_string(flooredPercent(fill)) + "%";
}

void AccuracyRing::SetPercentImg(float percent, float seconds) {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (ring) {
        // A tween still running from an earlier call would go on writing over the reset fill.
        tween::kill(*ring);
        ring->setFillClockwise(true);
        ring->setFillAmount(0);
    }
    if (percentLabel) percentLabel->setText(percentText(0));
    if (pointer) {
        // The marker starts again from upright; a share of 0.25 then turns it to -90 degrees.
        tween::kill(*pointer);
        pointer->transform().setLocalEulerAngles({0, 0, 0});
    }
    if (ring)
        tween::fill(*ring, percent, seconds)
            .ease(Ease::OutQuart)
            .onUpdate(bind(this, [this] {
                // The label follows the animated fill, so without a ring it stays at 0%.
                if (ring && percentLabel) percentLabel->setText(percentText(ring->fillAmount()));
            }));
    // The ring fills clockwise, so the marker turns the same way.
    if (pointer) tween::rotate(*pointer, {0, 0, -percent * 360}, seconds, true).ease(Ease::OutQuart);
}

void NextCountdown::describe(Type<NextCountdown>& type) {
    type.field("label", &NextCountdown::label).event("onDone", &NextCountdown::onDone);
}

void NextCountdown::start(int seconds, std::string prefixText, std::string suffixText) {
    // Ends a count already under way, so that two routines never write to the label or raise
    // `onDone` side by side.
    stop();
    prefix = std::move(prefixText);
    suffix = std::move(suffixText);
    isRunning = true;
    startRoutine(count(seconds), "NextCountdown");
}

void NextCountdown::stop() {
    stopRoutines();
    isRunning = false;
}

// With 3 it shows 3, 2, 1 and raises `onDone` after the third second; with 0 or less it raises it
// without waiting.
Routine NextCountdown::count(int seconds) {
    for (int n = seconds; n > 0; --n) {
        if (label) label->setText(prefix + std::to_string(n) + suffix);
        co_await wait::seconds(1);
    }
    // Cleared before the event, so a handler sees `running()` as false and a count it starts
    // itself stays marked as running.
    isRunning = false;
    onDone();
}

} // namespace pellomar
