/*
 * Draws app pictures, banners and icons out of primitive meshes and flat polygons, choosing the
 * motif from a sprite's name and an app's name. RegisterCreativeArt is the entry: it hands
 * SpriteArt a callback for one sprite name, and that callback calls Picture, Banner or Icon. Each
 * of these sets up a SpriteBaker, picks a window centred on the origin, lets the motif helpers add
 * shapes and ends with BakeWindow. The helpers share no state but the baker, and layering rests on
 * z together with the order numbers, from -100 for the backdrop to 50 for the ribbon.
 */
#include <algorithm>
#include <string>

#include "content/templates/art/ArtPalette.h"
#include "content/templates/art/ArtShapes.h"
#include "content/templates/art/SpriteArtCatalogue.h"
#include "content/templates/art/SpriteBaker.h"
#include "platform/engine/text/Text.h"

namespace content {
namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Rect;
using eng::SpriteArt;
using eng::Vector2;
using eng::Vector3;
using namespace palette;
using Art = std::shared_ptr<const SpriteArt>;

const Color kSky{0.55f, 0.8f, 0.98f};
const Color kNight{0.12f, 0.14f, 0.32f};

// Compared in lower case, so the caller's spelling does not matter; a name not listed gets the
// blue at the end. The first name has a colour but no motif of its own below.
Color AppColor(const std::string& app) {
    const std::string a = eng::Text::Lower(app);
    if (a == "rurazu") return {0.48f, 0.32f, 0.78f};
    if (a == "tarvel") return {0.95f, 0.52f, 0.2f};
    if (a == "murvale") return {0.3f, 0.66f, 0.42f};
    return {0.3f, 0.5f, 0.85f};
}

// Reaches 1 unit past the window on each side so that no edge of it can show, and takes the lowest
// z and order in the file so that other shapes land over it.
void Backdrop(SpriteBaker& b, Rect w, const Color& c) {
    b.AddPolygon({{w.XMin() - 1, w.YMin() - 1}, {w.XMax() + 1, w.YMin() - 1}, {w.XMax() + 1, w.YMax() + 1},
                  {w.XMin() - 1, w.YMax() + 1}},
                 -20, c, -100, false);
}

void Tower(SpriteBaker& b, Vector2 at, float s, const Color& wall, const Color& roof) {
    b.Add({.mesh = PrimitiveType::Cylinder, .position = {at.x, at.y + 1.2f * s, 0}, .scale = {1.3f * s, 1.2f * s, 1.3f * s},
           .color = wall});
    b.AddPolygon({{at.x - 0.85f * s, at.y + 2.3f * s}, {at.x + 0.85f * s, at.y + 2.3f * s}, {at.x, at.y + 3.6f * s}}, 1.0f * s,
                 roof);
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x, at.y + 1.3f * s, 0.7f * s}, .scale = {0.3f * s, 0.25f * s, 0.05f * s},
           .color = kInk * 1.5f},
          false);
}

void Castle(SpriteBaker& b, Vector2 at, float s) {
    const Color wall{0.85f, 0.82f, 0.76f}, roof{0.85f, 0.28f, 0.32f};
    b.Add({.mesh = PrimitiveType::Cube, .position = {at.x, at.y + 1.2f * s, -0.5f * s}, .scale = {3.6f * s, 2.4f * s, 1 * s},
           .color = wall * 0.92f});
    for (int i = 0; i < 5; ++i)
        b.Add({.mesh = PrimitiveType::Cube, .position = {at.x - 1.5f * s + 0.75f * s * float(i), at.y + 2.55f * s, -0.5f * s},
               .scale = {0.4f * s, 0.35f * s, 1 * s}, .color = wall * 0.92f});
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x, at.y + 0.55f * s, 0.1f}, .scale = {0.9f * s, 0.55f * s, 0.1f},
           .color = kWood});
    Tower(b, {at.x - 2.2f * s, at.y}, s, wall, roof);
    Tower(b, {at.x + 2.2f * s, at.y}, s, wall, roof);
    // The middle tower stands on a raised base at a smaller scale: its tip is at 2.2 + 0.8 * 3.6 =
    // 5.08 times s. The pole and flag that follow are placed by hand above that height, so they
    // have to move when these numbers change.
    Tower(b, {at.x, at.y + 2.2f * s}, 0.8f * s, wall, roof);
    b.Add({.mesh = PrimitiveType::Cube, .position = {at.x, at.y + 5.7f * s, 0.9f * s}, .scale = {0.06f * s, 1.0f * s, 0.05f},
           .color = kInk});
    b.AddPolygon({{at.x, at.y + 6.15f * s}, {at.x + 0.8f * s, at.y + 5.95f * s}, {at.x, at.y + 5.75f * s}}, 1.0f * s, kGold, 2);
}

// Faces right, with the flame reaching 4.4 * s and the left wing tip at -2.6 * s. Scene passes x =
// -1.2 * s and 1.1 times its own s, which gives -4.06 to 3.64 of that s; half the window is at
// least 4.5 of it, so both tips stay in the picture.
void Dragon(SpriteBaker& b, Vector2 at, float s) {
    const Color body{0.32f, 0.7f, 0.4f}, belly{0.9f, 0.88f, 0.6f}, wing{0.2f, 0.5f, 0.32f};
    b.AddPolygon({{at.x + 0.2f * s, at.y + 1.2f * s}, {at.x - 2.6f * s, at.y + 3.6f * s}, {at.x - 1.6f * s, at.y + 1.4f * s}},
                 -1.2f * s, wing);
    b.AddPolygon({{at.x + 0.6f * s, at.y + 1.2f * s}, {at.x + 2.4f * s, at.y + 3.8f * s}, {at.x + 2.2f * s, at.y + 1.2f * s}},
                 -1.2f * s, wing);
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x - 1.6f * s, at.y - 0.4f * s, -0.6f * s},
           .scale = {0.5f * s, 1.0f * s, 0.5f * s}, .euler = {0, 0, 60}, .color = body});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x, at.y, 0}, .scale = {2.6f * s, 2.2f * s, 1.8f * s}, .color = body});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x + 0.2f * s, at.y - 0.2f * s, 0.8f * s},
           .scale = {1.5f * s, 1.5f * s, 0.4f * s}, .color = belly});
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x + 0.9f * s, at.y + 1.5f * s, 0.2f * s},
           .scale = {0.6f * s, 0.8f * s, 0.6f * s}, .euler = {0, 0, -20}, .color = body});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x + 1.4f * s, at.y + 2.5f * s, 0.4f * s},
           .scale = {1.4f * s, 1.1f * s, 1.0f * s}, .color = body});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x + 2.1f * s, at.y + 2.3f * s, 0.7f * s},
           .scale = {0.8f * s, 0.6f * s, 0.6f * s}, .color = body});
    // dx sets both the side and the lean: -0.3 turns the horn by 18 degrees and 0.3 by -18, so
    // they spread apart. Only the position is scaled by s, as an angle must not be.
    for (float dx : {-0.3f, 0.3f})
        b.Add({.mesh = PrimitiveType::Cube, .position = {at.x + 1.3f * s + dx * s, at.y + 3.1f * s, 0.2f * s},
               .scale = {0.18f * s, 0.5f * s, 0.18f * s}, .euler = {0, 0, -dx * 60}, .color = belly});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x + 1.55f * s, at.y + 2.7f * s, 0.9f * s},
           .scale = {0.42f * s, 0.42f * s, 0.2f * s}, .color = kWhite});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x + 1.62f * s, at.y + 2.7f * s, 1.0f * s},
           .scale = {0.2f * s, 0.24f * s, 0.1f * s}, .color = kInk},
          false);
    b.AddPolygon({{at.x + 2.5f * s, at.y + 2.2f * s}, {at.x + 4.2f * s, at.y + 3.0f * s}, {at.x + 4.4f * s, at.y + 1.4f * s}},
                 1.2f * s, kOrange, 3);
    b.AddPolygon({{at.x + 2.6f * s, at.y + 2.2f * s}, {at.x + 3.7f * s, at.y + 2.6f * s}, {at.x + 3.8f * s, at.y + 1.8f * s}},
                 1.3f * s, kGold, 3, false);
}

void Car(SpriteBaker& b, Vector2 at, float s, const Color& paint) {
    b.Add({.mesh = PrimitiveType::Cube, .position = {at.x, at.y + 0.8f * s, 0}, .scale = {3.2f * s, 0.9f * s, 1.4f * s},
           .color = paint});
    b.Add({.mesh = PrimitiveType::Cube, .position = {at.x - 0.2f * s, at.y + 1.6f * s, 0}, .scale = {1.8f * s, 0.8f * s, 1.2f * s},
           .color = paint * 0.95f});
    b.Add({.mesh = PrimitiveType::Cube, .position = {at.x - 0.2f * s, at.y + 1.6f * s, 0.62f * s},
           .scale = {1.5f * s, 0.55f * s, 0.02f}, .color = {0.75f, 0.9f, 1.0f}},
          false);
    // A cylinder stands upright by default, so the 90 degree turn about x points its round face at
    // the viewer as a wheel.
    for (float dx : {-1.0f, 1.0f})
        b.Add({.mesh = PrimitiveType::Cylinder, .position = {at.x + dx * 1.05f * s, at.y + 0.35f * s, 0.75f * s},
               .scale = {0.85f * s, 0.1f * s, 0.85f * s}, .euler = {90, 0, 0}, .color = {0.16f, 0.15f, 0.18f}});
}

void Tree(SpriteBaker& b, Vector2 at, float s) {
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x, at.y + 0.6f * s, 0}, .scale = {0.3f * s, 0.6f * s, 0.3f * s},
           .color = kWood});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x, at.y + 1.7f * s, 0.2f * s}, .scale = {1.4f * s, 1.5f * s, 1 * s},
           .color = kLeaf});
}

void Flower(SpriteBaker& b, Vector2 at, float s, const Color& petals) {
    b.Add({.mesh = PrimitiveType::Capsule, .position = {at.x, at.y + 0.7f * s, 0}, .scale = {0.12f * s, 0.7f * s, 0.12f * s},
           .color = kLeaf});
    for (int i = 0; i < 6; ++i) {
        const float a = float(M_PI) * 2 * float(i) / 6;
        b.Add({.mesh = PrimitiveType::Sphere,
               .position = {at.x + 0.42f * s * std::cos(a), at.y + 1.7f * s + 0.42f * s * std::sin(a), 0.2f * s},
               .scale = {0.5f * s, 0.5f * s, 0.2f * s}, .color = petals});
    }
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x, at.y + 1.7f * s, 0.4f * s}, .scale = {0.42f * s, 0.42f * s, 0.2f * s},
           .color = kGold});
}

void Sun(SpriteBaker& b, Vector2 at, float r) {
    // Twelve rays reach out to 1.35 r. Their inner corners lie at 0.95 r, just under the edge of
    // the disc of radius r, so no gap shows between rays and disc.
    b.AddPolygon(shapes::Star(at, r * 1.35f, r * 0.95f, 12), -5, kGoldLight, -50, false);
    b.Add({.mesh = PrimitiveType::Sphere, .position = {at.x, at.y, -4}, .scale = {r * 2, r * 2, 0.1f}, .color = kGold,
           .order = -49});
}

// top is a guide line, not the crest: the left hill is 4 units high around top - 1.2 and so peaks
// at top + 0.8, the right one at top + 0.4. These heights are fixed units and do not follow the
// window's size.
void Hills(SpriteBaker& b, Rect w, float top, const Color& c) {
    b.Add({.mesh = PrimitiveType::Sphere, .position = {w.XMin() + w.width * 0.25f, top - 1.2f, -3},
           .scale = {w.width * 0.9f, 4.0f, 1}, .color = c * 0.9f, .order = -40});
    b.Add({.mesh = PrimitiveType::Sphere, .position = {w.XMin() + w.width * 0.8f, top - 1.6f, -2.5f},
           .scale = {w.width * 0.9f, 4.0f, 1}, .color = c, .order = -39});
    b.AddPolygon({{w.XMin() - 1, w.YMin() - 1}, {w.XMax() + 1, w.YMin() - 1}, {w.XMax() + 1, top - 1.4f}, {w.XMin() - 1, top - 1.4f}},
                 -2, c, -38, false);
}

void Road(SpriteBaker& b, Rect w, float horizon) {
    b.AddPolygon({{w.XMin() + 0.5f, w.YMin() - 1}, {w.XMax() - 0.5f, w.YMin() - 1}, {0.4f, horizon}, {-0.4f, horizon}}, -1,
                 {0.36f, 0.36f, 0.4f}, -30);
    for (int i = 0; i < 5; ++i) {
        // t is the share of the way to the horizon, and the half width shrinks with 1 - t for
        // perspective. The first dash runs from t 0.04 to 0.14 with half widths 0.211 to 0.189,
        // the last from 0.84 to 0.94 with 0.035 to 0.013.
        const float t0 = float(i) / 5 + 0.04f, t1 = t0 + 0.1f;
        const float y0 = w.YMin() + (horizon - w.YMin()) * t0, y1 = w.YMin() + (horizon - w.YMin()) * t1;
        const float h0 = 0.22f * (1 - t0), h1 = 0.22f * (1 - t1);
        b.AddPolygon({{-h0, y0}, {h0, y0}, {h1, y1}, {-h1, y1}}, -0.9f, kWhite, -29, false);
    }
}

// The subject of a picture, drawn in a window of the given size centred on the origin.
void Scene(SpriteBaker& b, const std::string& subject, const std::string& app, Rect w) {
    // subject must already be in lower case, which RegisterCreativeArt sees to; app is lowered
    // further down.
    const bool night = subject.find("night") != std::string::npos;
    Backdrop(b, w, night ? kNight : kSky);
    const float ground = w.YMin() + w.height * 0.3f;
    if (night) {
        b.Add({.mesh = PrimitiveType::Sphere, .position = {w.XMax() - w.width * 0.2f, w.YMax() - w.height * 0.25f, -4},
               .scale = {w.height * 0.2f, w.height * 0.2f, 0.1f}, .color = kGoldLight, .order = -49});
    } else {
        Sun(b, {w.XMin() + w.width * 0.22f, w.YMax() - w.height * 0.32f}, std::min(w.width, w.height) * 0.1f);
    }
    const std::string a = eng::Text::Lower(app);
    // The tighter side decides, so the motif fits both ways: a 9 x 5 window gives 0.556 and a 9 x
    // 18 one gives 1.
    const float s = std::min(w.width / 9, w.height / 9);
    // The order of these tests matters. A sprite name with "road" wins over an app that would
    // otherwise get the garden, but one with "garden" does not win over the app tied to the road
    // scene. The castle is left for whatever matches nothing.
    if (subject.find("dragon") != std::string::npos) {
        b.AddPolygon({{w.XMin() - 1, ground}, {w.XMin() + w.width * 0.3f, ground + w.height * 0.35f}, {w.XMin() + w.width * 0.6f, ground}},
                     -3, kStone, -40);
        b.AddPolygon({{w.XMin() + w.width * 0.4f, ground}, {w.XMin() + w.width * 0.75f, ground + w.height * 0.28f}, {w.XMax() + 1, ground}},
                     -3, kStone * 0.85f, -40);
        Hills(b, w, ground, kLeaf * 0.8f);
        Dragon(b, {-1.2f * s, ground + 0.6f * s}, 1.1f * s);
    } else if (subject.find("road") != std::string::npos || a == "tarvel") {
        Hills(b, w, ground + w.height * 0.08f, kLeaf);
        Road(b, w, ground + w.height * 0.08f);
        Tree(b, {w.XMin() + w.width * 0.15f, ground - 0.5f * s}, 1.2f * s);
        Tree(b, {w.XMax() - w.width * 0.15f, ground + 0.2f * s}, 0.9f * s);
        Car(b, {0, w.YMin() + w.height * 0.1f}, 1.3f * s, night ? Color(0.3f, 0.5f, 0.95f) : kRed);
    } else if (subject.find("garden") != std::string::npos || a == "murvale") {
        Hills(b, w, ground, kLeaf);
        for (int i = 0; i < 7; ++i) {
            const float x = w.XMin() + w.width * (float(i) + 0.5f) / 7;
            b.AddPolygon({{x - 0.3f * s, ground - 1.4f * s}, {x + 0.3f * s, ground - 1.4f * s}, {x + 0.3f * s, ground + 0.9f * s},
                          {x, ground + 1.2f * s}, {x - 0.3f * s, ground + 0.9f * s}},
                         -1.5f, {0.95f, 0.9f, 0.8f}, -20);
        }
        // The loop below draws one flower per entry, so its count of 4 has to match this array.
        const Color petals[] = {kPink, {0.7f, 0.5f, 0.95f}, kOrange, {0.95f, 0.35f, 0.4f}};
        for (int i = 0; i < 4; ++i)
            Flower(b, {w.XMin() + w.width * (0.15f + 0.23f * float(i)), w.YMin() + w.height * (0.08f + 0.05f * float(i % 2))},
                   1.3f * s, petals[i]);
    } else {
        Hills(b, w, ground, kLeaf);
        Castle(b, {0, ground - 0.8f * s}, 1.1f * s);
    }
}

Art Picture(const std::string& subject, const std::string& app, float aspect) {
    SpriteBaker b;
    b.Outline(0.006f);
    // The width is always 9 units and the height follows the aspect: 1.8 gives 5, so the window
    // runs from -2.5 to 2.5 and the ribbon from 1.45 to 2.125.
    const float height = 9 / aspect;
    const Rect w(-4.5f, -height / 2, 9, height);
    Scene(b, subject, app, w);
    // The app's name on a ribbon near the top.
    const float y0 = w.YMin() + 0.79f * height, y1 = w.YMin() + 0.925f * height;
    b.AddPolygon({{-6, y0}, {6, y0}, {6, y1}, {-6, y1}}, 30, AppColor(app), 50);
    // Given in fractions of the window, unlike the ribbon: 0.79 plus 0.135 is the same 0.925, so
    // change both together.
    b.Caption(app, Rect(0.05f, 0.79f, 0.9f, 0.135f), 0.075f, kWhite);
    return b.BakeWindow(w);
}

Art Banner(const std::string& subject, const std::string& app, float aspect) {
    SpriteBaker b;
    b.Outline(0.04f);
    // Here the height is fixed and the width follows: aspect 6.4 gives 12.8, with the motif placed
    // 1.4 in from the left edge.
    const float h = 2, wdt = h * aspect;
    const Rect w(-wdt / 2, -h / 2, wdt, h);
    const bool night = subject.find("night") != std::string::npos;
    Backdrop(b, w, night ? kNight : AppColor(app));
    const float s = 0.32f, left = w.XMin() + 1.4f;
    const std::string a = eng::Text::Lower(app);
    if (a == "tarvel")
        Car(b, {left, -0.9f}, s * 1.3f, night ? Color(0.3f, 0.5f, 0.95f) : kRed);
    else if (a == "murvale")
        Flower(b, {left, -1.0f}, s * 1.6f, kPink);
    else
        Tower(b, {left, -1.0f}, s * 1.5f, {0.85f, 0.82f, 0.76f}, {0.85f, 0.28f, 0.32f});
    // A "PLAY" pill at the right end.
    b.Add({.mesh = PrimitiveType::Capsule, .position = {w.XMax() - 1.8f, 0, 0}, .scale = {1.2f, 1.2f, 0.2f},
           .euler = {0, 0, 90}, .color = kGold, .order = 5});
    b.Caption(app, Rect(0.2f, 0.1f, 0.5f, 0.8f), 0.5f, kWhite);
    // The rectangle is in fractions of the width, hence the division. Its centre is 3.0 - 1.2 =
    // 1.8 units from the right edge, the same as the pill's, at any aspect.
    b.Caption("PLAY", Rect(1 - 3.0f / wdt, 0.2f, 2.4f / wdt, 0.6f), 0.34f, kInk);
    return b.BakeWindow(w);
}

Art Icon(const std::string& app) {
    SpriteBaker b;
    b.Outline(0.04f);
    const Rect w(-1.2f, -1.2f, 2.4f, 2.4f);
    // The plate leaves 0.1 unit free on each side of the window, and its order of -10 keeps it
    // behind the motif, whose parts set no order.
    b.Add({.mesh = PrimitiveType::Cube, .scale = {2.2f, 2.2f, 0.2f}, .color = AppColor(app), .order = -10});
    const std::string a = eng::Text::Lower(app);
    if (a == "tarvel")
        Car(b, {0, -0.6f}, 0.5f, kRed);
    else if (a == "murvale")
        Flower(b, {0, -1.0f}, 0.8f, kPink);
    else
        Tower(b, {0, -1.0f}, 0.55f, {0.85f, 0.82f, 0.76f}, {0.85f, 0.28f, 0.32f});
    return b.BakeWindow(w);
}

}  // namespace

void RegisterCreativeArt(const std::string& spriteName, const std::string& app, const std::string& kind, float aspect) {
    // Written as a negation so that NaN is turned away along with zero and negative values;
    // Picture divides by the aspect and Banner multiplies its width by it.
    if (!(aspect > 0)) return;
    const std::string subject = eng::Text::Lower(spriteName);
    // kind is matched exactly, case included, and any other value gets a Picture. The lambdas
    // capture by value because the string arguments are references that may not outlive this call.
    if (kind == "Banners")
        SpriteArt::Register(spriteName, [=] { return Banner(subject, app, aspect); });
    else if (kind == "Icons")
        SpriteArt::Register(spriteName, [=] { return Icon(app); });
    else
        SpriteArt::Register(spriteName, [=] { return Picture(subject, app, aspect); });
}

}  // namespace content
