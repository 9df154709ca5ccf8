// The widgets' page of the developer gallery: a recycling list of a thousand songs whose rows click, for looking at
// the widgets and for scenarios that press them. Its layout is the template "ui/widget_gallery.lua".
#pragma once

#include "platform/scene/behaviour.h"

#include <string>

namespace pellomar {

class Engine;
class Text;
class UIWarpContent;
template <class T>
class Type;

class WidgetGallery final : public Behaviour {
public:
    static void describe(Type<WidgetGallery>& type);
    static constexpr const char* kTemplate = "ui/widget_gallery.lua";
    static constexpr const char* kScene = "WidgetGallery";
    static constexpr int kSongCount = 1000;

    Ref<Node> list;
    Ref<Node> row;
    Ref<Text> counter;
    Ref<Text> chosen;
    int taps = 0;

    /// The title shown on a row: the nursery songs over and over, numbered.
    static std::string songTitle(int index);

protected:
    void onFirstFrame() override;

private:
    void fillRow(Node& view, int index);
    void rowClicked(Node& view);
};

namespace ui {
/// Adds the widget gallery's scene to the engine: `--open WidgetGallery`.
void addScenes(Engine& engine);
} // namespace ui

} // namespace pellomar
