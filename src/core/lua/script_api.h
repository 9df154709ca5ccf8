// What the scripts reach besides the described classes: requests to the app's server with the reply read as a
// table, and panels made from templates.
//
//   ScriptApi.request("POST", "user/login", { account = "sample" }, function(ok, reply) ... end)
//   local root = UIKit.create("core/panels/home.lua", parent)
#pragma once

#include "platform/scene/object.h"
#include "platform/script/value.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class JsonNode;
class Image;

/// A JSON tree as a script value: objects become tables, arrays lists.
Value jsonToValue(const JsonNode& node);

class ScriptApi : public Object {
public:
    static void describe(Type<ScriptApi>& type);
    /// Calls `callback(ok, reply)` on the main thread; the reply is the parsed JSON, or the text when it is none.
    static void request(const std::string& method, const std::string& path, const Value& fields, const Value& callback);
    /// A GET as `request`, whose good reply (a JSON object whose `error` is 0) a screen may keep with `keepReply`
    /// once it has shown it, so that it can show it again when the server cannot tell it now.
    static void requestKept(const std::string& path, const Value& callback);
    /// Keeps the last good reply of `requestKept` for that path in the data folder, in place of the one kept before.
    static void keepReply(const std::string& path);
    /// The reply kept for that path, nil when none is; the server's own addresses in it follow the server where it
    /// has moved.
    static Value keptReply(const std::string& path);
    /// Sends now, once and quietly, a GET without fields that a script will make soon (the home screen's shelves at
    /// start), so that its reply is on its way or there when the script asks. The script's `request` for that path
    /// takes it over: a reply that came is handed over at the start of the next frame, one that failed is asked
    /// again as the script's own request, with its resends and toast. `seen`, when set, is shown the reply as it
    /// comes, before the script has it.
    static void askAhead(const std::string& path, std::function<void(bool ok, const std::string& text)> seen = {});
    static Value parseJson(const std::string& text);
    /// Whether the app runs for a developer, so that the home screen shows its way to the developer panel.
    static bool developer();

private:
    /// Sends a GET of the script's, or takes over the one asked ahead for that path.
    static void takeOrSend(const std::string& path, std::function<void(bool ok, const std::string& text)> answer);
};

class UIKit : public Object {
public:
    static void describe(Type<UIKit>& type);
    /// A copy of a template under a parent node.
    static Ref<Object> create(const std::string& templatePath, const Value& parent);
    /// A new, empty UI node under a parent, filling it unless a size is given.
    static Ref<Object> node(const std::string& name, const Value& parent, const Value& size);
    /// A coloured picture card (an image) under a parent; `color` is "#RRGGBB" or {r, g, b, a}.
    static Ref<Object> image(const std::string& name, const Value& parent, const Value& size, const Value& color);
    /// A text label under a parent, in the kit's ink colour.
    static Ref<Object> label(const std::string& name, const Value& parent, const std::string& text, const Value& size,
                             const Value& fontSize);
    /// One of the kit's drawn icons ("again" is "kit/art/icon_again"), or another drawn picture by its path
    /// ("kit/art/mascot_cheer"), as a picture under a parent, keeping its shape and letting taps through to what is
    /// under it. A name with no drawing is an error.
    static Ref<Object> icon(const std::string& name, const Value& parent, const std::string& icon, const Value& size);
    /// Shows another of the kit's icons on a node made by `icon`.
    static void setIcon(const Value& node, const std::string& icon);
    static bool setText(const Value& node, const std::string& text);
    /// Whether a node still exists: what a long-lived listener asks before it touches a panel that may be gone.
    static bool alive(const Value& node);
    /// Calls the function with the node when it is tapped.
    static void onTap(const Value& node, const Value& function);
    /// Calls `function` with the node whenever a finger goes down on it, tap or drag.
    static void onPress(const Value& node, const Value& function);
    static void place(const Value& node, double x, double y);
    /// Sizes a node and everything under it by one factor.
    static void setScale(const Value& node, double scale);
    /// A picture under a parent, loaded from a web address or a file by the picture source; blank until it comes.
    static Ref<Object> picture(const std::string& name, const Value& parent, const std::string& url, const Value& size);
    /// Asks for a picture made with no address: a screen builds its pictures in place and asks for those in view
    /// first, the rest after.
    static void loadPicture(const Value& picture, const std::string& url);
    /// Keeps the addresses of the pictures a screen shows first (the home screen's cards in view), for the next
    /// start to ask for them while its window opens: they are at hand when the screen is built, and show at once.
    static void keepFirstPictures(const Value& urls);
    /// The addresses that the last start kept, at most `kFirstPictures` of them.
    static std::vector<std::string> firstPictures();
    static constexpr std::size_t kFirstPictures = 40;
    /// Loads a picture's address into a disabled image and enables it once shown; set by the app.
    static std::function<void(Image& image, const std::string& url)>& pictureSource();
    /// Shakes a node sideways, for a wrong answer.
    static void shake(const Value& node, double seconds, double strength);
    /// Shows a node growing from nothing to its size over `seconds`, with a little spring at the end.
    static void pop(const Value& node, double seconds);
    /// Calls the function after `seconds` of unscaled time, unless the node is gone by then.
    static void after(const Value& node, double seconds, const Value& function);
    /// Calls the function at the start of the next frame, whatever becomes of the nodes meanwhile: for work spread
    /// over frames that must go on while its screen is covered.
    static void nextFrame(const Value& function);
    static void setColor(const Value& node, const Value& color);
    /// The layer panels go on by default: "PanelLayer" of the active scene's first root, or that root.
    static Ref<Object> mainLayer();
    /// Puts a node in front of everything drawn at a lower order in its sorting layer, a game's sorted pieces too
    /// (a staff's note heads, a strip's own canvas): it gets a canvas of its own that overrides the sorting, at
    /// `atLeast` or at the higher order its template gave it. Returns the order it has.
    static int bringForward(const Value& node, int atLeast);
    /// Where a box of `width` by `height` can stand nearest the centre {x, y} (from the screen's centre, y up) and hide
    /// nothing drawn on the screen but what holds it whole, as {x, y}; `box` is the node that will show it, left out.
    static Value freePlace(const Value& box, double width, double height, double x, double y);
    /// How much a box of `width` by `height` at {x, y} hides of the screen, weighed as `freePlace` weighs it: 0 where
    /// it hides nothing.
    static double hidesAt(const Value& box, double width, double height, double x, double y);
    /// A count that grows each time what is drawn under a box of `width` by `height` at {x, y} changes (`box`'s own
    /// pieces aside; a video's or a camera's new pixels are no change), or nil where nothing shows the screen: a look
    /// at what the box hides, taken at one count, holds until the count moves.
    static Value changesUnder(const Value& box, double width, double height, double x, double y);
    /// The same for the whole screen, as a look for a free place needs it.
    static Value screenChanges(const Value& box);
    /// The design screen's width and height, as a list.
    static Value screenSize();
    /// Seconds of unscaled time since start.
    static double now();
};

} // namespace pellomar
