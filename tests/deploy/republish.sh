#!/bin/sh
# A republished archive set and a republished lesson reach a device that had the old ones, through nginx: the
# tree is published, a scenario plays on a fresh device; the home-screen title (in an asset archive) and a lesson's
# first subtitle are changed, packed and published again into the same tree, and the scenario plays again on the
# same device, which must now show both.
#   republish.sh TOOLS APP SAMPLES BUILD PACK_CONFIG OUT SCENARIO
# TOOLS holds pellomar-server, pellomar-pack and pellomar-publish; BUILD is the build folder (its samples/,
# assets/ and packaged/).
set -eu
tools=$1 app=$2 samples=$3 build=$4 config=$5 out=$6 scenario=$7
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"

"$tools/pellomar-publish" --packaged "$build/packaged" --out "$out/tree" "$samples" "$build/samples" >"$out/publish.log"
export PELLOMAR_DEVICE="$out/device" PELLOMAR_SERVER_DATA="$out/server"
PELLOMAR_SCENARIO_PHASE=before \
    sh "$here/behind_nginx.sh" "$tools/pellomar-server" "$app" "$samples" "$out/tree" "$out/before" "$scenario"

# The same content, changed as an author would: a new title in the home screen's script, a new first subtitle.
cp -r "$samples" "$out/samples"
sed -i 's/^小星星，我们一起唱！$/星星又来了，我们一起唱！/' "$out/samples/lessons/twinkle/main.srt"
grep -q '星星又来了' "$out/samples/lessons/twinkle/main.srt" || { echo "the subtitle to change is not there"; exit 1; }
sources=$(dirname "$samples")
cp -r "$sources/assets" "$out/assets"
sed -i 's/"音乐乐园"/"新的乐园"/' "$out/assets/lua/Panels/HomePanel.lua"
grep -q '"新的乐园"' "$out/assets/lua/Panels/HomePanel.lua" || { echo "the title to change is not there"; exit 1; }
shipped=$(cat "$build/packaged/AssetBundles/ab-version.xen")
"$tools/pellomar-pack" --out "$out/packaged/AssetBundles" --games "$out/packaged/AssetBundle_LittleGames" \
    --config "$config" --version $((shipped + 1)) "$out/assets" "$build/assets" >>"$out/publish.log"
"$tools/pellomar-publish" --packaged "$out/packaged" --out "$out/tree" "$out/samples" "$build/samples" \
    >>"$out/publish.log"

# A cache in front still holds the old archive under the new set's address, beside the set's fresh lists.
set_folder=$(sed -n 's|^ *"files/app/AssetBundles/": "\(files/app/[^"]*\)/AssetBundles/".*|\1|p' "$out/tree/index.json")
[ -n "$set_folder" ] || { echo "the published index names no archive set"; exit 1; }
mkdir -p "$out/stale/$set_folder/AssetBundles"
cp "$build/packaged/AssetBundles/lua.ab" "$out/stale/$set_folder/AssetBundles/lua.ab"
cmp -s "$out/stale/$set_folder/AssetBundles/lua.ab" "$out/tree/$set_folder/AssetBundles/lua.ab" &&
    { echo "the script archive did not change"; exit 1; }

PELLOMAR_FRONT_PORT=$(sed 's/.*://' "$out/before/front") PELLOMAR_STALE="$out/stale" \
    PELLOMAR_SCENARIO_PHASE=after \
    sh "$here/behind_nginx.sh" "$tools/pellomar-server" "$app" "$out/samples" "$out/tree" "$out/after" "$scenario"

# The device met the stale archive, asked for it past the caches and started with the fresh one; it fetched the
# lesson's new file too.
version=$((shipped + 1))
log="$out/after/nginx/access.log"
grep -q "\"path\":\"/$set_folder/AssetBundles/lua.ab\",\"status\":200,\"upstream\":\"\",\"args\":\"\"" "$log" ||
    { echo "the stale archive was not met"; exit 1; }
grep -q "\"path\":\"/$set_folder/AssetBundles/lua.ab\",\"status\":200,\"upstream\":\"\",\"args\":\"md5=" "$log" ||
    { echo "the stale archive was not asked for again past the caches"; exit 1; }
grep -q '"path":"/files/lessons/twinkle/[0-9a-f]*/main.srt","status":200' "$log" ||
    { echo "the changed subtitles were not fetched"; exit 1; }
# What did not change was not fetched again (when nginx had the same address both times).
if [ "$(cat "$out/before/front")" = "$(cat "$out/after/front")" ]; then
    ! grep -q '"path":"/files/lessons/twinkle/[0-9a-f]*/main.mp4"' "$log" ||
        { echo "the lesson's unchanged video was fetched again"; exit 1; }
else
    echo "nginx listened on another port the second time: every address changed"
fi
held=$(find "$out/device" -path '*/AssetBundles/ab-version.xen' | head -1)
[ -n "$held" ] && [ "$(cat "$held")" = "$version" ] ||
    { echo "the device does not hold the new version"; exit 1; }
echo "republished: version $shipped -> $version past a stale archive, and the lesson's subtitles, reached the device"
