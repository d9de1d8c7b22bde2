/*
 * Turns fighter_clips.json into a list of ClipBuilders in file order. parseFighterClips opens each
 * row and keeps names unique, and readClip feeds the row's pose keys, root moves and events into
 * one builder. The small readers above them turn fixed-length number lists into vectors and limb
 * poses, checking count, type and range on the way. A fault anywhere throws, so a caller gets
 * either all the clips or none.
 */
#include "content/data/FighterClipTable.h"

#include <set>

#include "content/data/DataError.h"
#include "content/data/GameData.h"
#include "content/data/JsonFields.h"

namespace kd::content {

namespace {

// A bone turns at most two full turns either way in a key; the hips move at most a few metres.
constexpr float kMaxAngle = 720.0f;
constexpr float kMaxOffset = 5.0f;
constexpr float kMaxRootMove = 50.0f;
// Bounds a clip's length, and also each time inside it before that time is compared with the
// clip's own length.
constexpr float kMaxLength = 60.0f;

// Reads a list of exactly `count` numbers, each from -limit to limit, so callers can index the
// result without checking its size. `meaning` only serves the error text, where it shows the
// expected layout.
std::vector<float> numbers(const JsonFields& f, std::string_view name, std::size_t count, float limit,
                           const char* meaning) {
    const Json& a = f.array(name);
    if (a.size() != count)
        f.fail(name, "expected " + std::to_string(count) + " numbers " + meaning + ", found " +
                         std::to_string(a.size()) + " values");
    std::vector<float> out;
    for (const Json& v : a) {
        if (!v.is_number()) f.fail(name, std::string("expected numbers ") + meaning);
        const double d = v.get<double>();
        // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
        // too.
        if (!(d >= -limit && d <= limit))
            f.fail(name, v.dump() + " is outside " + Json(-limit).dump() + " to " + Json(limit).dump());
        out.push_back(static_cast<float>(d));
    }
    return out;
}

glm::vec3 vec3(const JsonFields& f, std::string_view name, float limit) {
    const std::vector<float> v = numbers(f, name, 3, limit, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

LegPose leg(const JsonFields& f, std::string_view name) {
    // The values fill LegPose by position, so the order in the file is the order of its members;
    // arm works the same way.
    const std::vector<float> v = numbers(f, name, 5, kMaxAngle, "[flex, abduct, twist, knee, ankle]");
    return LegPose{v[0], v[1], v[2], v[3], v[4]};
}

ArmPose arm(const JsonFields& f, std::string_view name) {
    const std::vector<float> v = numbers(f, name, 5, kMaxAngle, "[flex, abduct, twist, elbow, wrist]");
    return ArmPose{v[0], v[1], v[2], v[3], v[4]};
}

Ease ease(const JsonFields& f) {
    // A key without "ease" gets position 0, Smooth. The list must keep the order of the Ease
    // enumerators, as the position is cast directly.
    return static_cast<Ease>(f.choice("ease", {"Smooth", "Linear", "In", "Out", "Step"}, 0));
}

// Keys of one kind come in time order, each within the clip.
// A time within the clip, compared as the clip stores it (a float: "1.8" is the length 1.8 itself).
float timeIn(const JsonFields& f, float length) {
    const float t = f.number("time", 0.0f, kMaxLength);
    // Both sides have been rounded to float by the same reader. Against a length stored as about
    // 1.79999995, an unrounded 1.8 would count as past the end, and a key on the clip's last
    // instant would be refused.
    if (t > length) f.fail("time", "is past the clip's end (" + Json(length).dump() + " s)");
    return t;
}

// `last` carries the previous key's time from call to call. The first key skips the order test, so
// it may sit at 0 although `last` also starts there; after it, 0.5 followed by 0.5 fails.
float keyTime(const JsonFields& f, float length, float& last, bool first) {
    const float t = timeIn(f, length);
    if (!first && t <= last) f.fail("time", "keys must come in time order, each later than the one before");
    last = t;
    return t;
}

ClipBuilder readClip(const JsonFields& f) {
    f.onlyThese({"name", "length", "loop", "keys", "root", "events"});
    const float length = f.number("length", 0.01f, kMaxLength);
    ClipBuilder clip(f.text("name"), length, f.flag("loop", false));

    const Json& keys = f.array("keys");
    if (keys.empty()) f.fail("keys", "a clip needs at least one key");
    float last = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const JsonFields k(keys[i], f.file(), f.where() + " key " + std::to_string(i + 1));
        k.onlyThese({"time", "ease", "hipsOffset", "hips", "spine", "chest", "neck", "head", "leftLeg",
                     "rightLeg", "leftArm", "rightArm"});
        const float t = keyTime(k, length, last, i == 0);
        Pose p;
        // None of the pose fields has a fallback, so a key that leaves out a bone is an error and
        // does not inherit from the key before it.
        p.hipsOffset = vec3(k, "hipsOffset", kMaxOffset);
        p.hips = vec3(k, "hips", kMaxAngle);
        p.spine = vec3(k, "spine", kMaxAngle);
        p.chest = vec3(k, "chest", kMaxAngle);
        p.neck = vec3(k, "neck", kMaxAngle);
        p.head = vec3(k, "head", kMaxAngle);
        p.leftLeg = leg(k, "leftLeg");
        p.rightLeg = leg(k, "rightLeg");
        p.leftArm = arm(k, "leftArm");
        p.rightArm = arm(k, "rightArm");
        clip.key(t, p, ease(k));
    }
    // Root moves are optional, and an empty list is accepted here, unlike for the pose keys. They
    // are ordered only among themselves, so a root move may share its time with a pose key.
    if (f.has("root")) {
        const Json& root = f.array("root");
        last = 0.0f;
        for (std::size_t i = 0; i < root.size(); ++i) {
            const JsonFields r(root[i], f.file(), f.where() + " root move " + std::to_string(i + 1));
            r.onlyThese({"time", "ease", "move"});
            const float t = keyTime(r, length, last, i == 0);
            clip.root(t, vec3(r, "move", kMaxRootMove), ease(r));
        }
    }
    if (f.has("events")) {
        const Json& events = f.array("events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const JsonFields e(events[i], f.file(), f.where() + " event " + std::to_string(i + 1));
            e.onlyThese({"time", "call"});
            // Events go through timeIn rather than keyTime: they must lie within the clip, but may
            // share a time or be listed in any order.
            clip.event(timeIn(e, length), e.text("call"));
        }
    }
    return clip;
}

}  // namespace

std::vector<ClipBuilder> parseFighterClips(const std::string& text, const std::string& file) {
    const Json doc = parseJsonFile(text, file);
    const JsonFields top(doc, file, "top level");
    top.onlyThese({"clips"});
    const Json& rows = top.array("clips");
    std::vector<ClipBuilder> clips;
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string where = "clip " + std::to_string(i + 1);
        // The row has not been checked yet, so each step is tested before the name is taken. A row
        // without a usable name is still reported by its number, as in "clip 4".
        if (rows[i].is_object() && rows[i].contains("name") && rows[i]["name"].is_string())
            where = "clip \"" + rows[i]["name"].get<std::string>() + "\"";
        const JsonFields f(rows[i], file, where);
        ClipBuilder clip = readClip(f);
        // This runs after the whole clip has been read, so any other fault in a repeated clip is
        // reported first.
        if (!names.insert(clip.name()).second) f.fail("name", "another clip has this name");
        clips.push_back(std::move(clip));
    }
    return clips;
}

std::vector<ClipBuilder> loadFighterClips(const std::filesystem::path& folder) {
    const auto path = folder / kFighterClipsFile;
    return parseFighterClips(readDataFile(path), path.string());
}

}  // namespace kd::content
