/*
 * Models each kind of food from simple coloured solids and keeps one finished mesh per kind. A
 * recipe function places the parts roughly in a unit space; Build() runs it once to measure the
 * model and again, with a tolerance for curved parts, to make the mesh it returns, moved and
 * shrunk to fit. Both runs must therefore produce the same shape, so recipes depend on nothing but
 * their constants. Init() builds and uploads all kinds, and has to run before Of() can hand out
 * anything drawable.
 */
#include "render/FoodMeshes.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Mat4;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;

// How far (in the unit space) a flat side may lie from the round surface it stands for. An item
// is some 35 pixels across on a 540 x 960 screen, so this is about half a pixel there.
constexpr float kTolerance = 0.016f;

// These helpers are chained as At * Turn * Size. The rightmost acts first, so a part is sized
// along its own axes, then turned, then moved; in another order a turned part would be skewed or
// land elsewhere.
Mat4 At(float x, float y, float z) {
    return glm::translate(Mat4(1.0f), Vec3(x, y, z));
}

Mat4 Size(float x, float y, float z) {
    return glm::scale(Mat4(1.0f), Vec3(x, y, z));
}

Mat4 Size(float all) {
    return Size(all, all, all);
}

Mat4 Turn(float degrees, const Vec3& axis) {
    return glm::rotate(Mat4(1.0f), glm::radians(degrees), axis);
}

const Vec3 kX{1, 0, 0};
const Vec3 kY{0, 1, 0};
const Vec3 kZ{0, 0, 1};

// Shared colours.
const Vec3 kBun{0.86f, 0.58f, 0.27f};
const Vec3 kDough{0.87f, 0.63f, 0.33f};
const Vec3 kLettuce{0.35f, 0.72f, 0.2f};
const Vec3 kCheese{1.0f, 0.8f, 0.15f};
const Vec3 kTomato{0.9f, 0.17f, 0.12f};
const Vec3 kWhite{0.97f, 0.96f, 0.92f};
const Vec3 kBone{0.96f, 0.93f, 0.84f};
const Vec3 kDark{0.12f, 0.08f, 0.06f};

// Layers are centred on their y and overlap slightly to leave no gaps: the patty, 0.15 thick
// around 0.25, starts at 0.175, just under the bun's top at 0.18.
void Burger(Mesh& m) {
    m.AddCylinder(At(0, 0.09f, 0) * Size(0.8f, 0.18f, 0.8f), kBun);
    m.AddCylinder(At(0, 0.25f, 0) * Size(0.88f, 0.15f, 0.88f), Vec3(0.42f, 0.22f, 0.12f));
    m.AddBox(At(0, 0.34f, 0) * Turn(45, kY) * Size(0.72f, 0.04f, 0.72f), kCheese);
    m.AddCylinder(At(0, 0.38f, 0) * Size(0.94f, 0.05f, 0.94f), kLettuce, 9);
    m.AddSphere(At(0, 0.4f, 0) * Size(0.84f, 0.52f, 0.84f), kBun, 8, 18, true);
    // Sesame seeds on the dome.
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 7.0f;
        // Seeds alternate between two rings, but as seven is odd, the last and the first, which
        // are neighbours, both sit on the inner one.
        const float r = i % 2 == 0 ? 0.2f : 0.27f;
        const float x = r * std::cos(a);
        const float z = r * std::sin(a);
        // Height of the dome above (x, z), from its half-axes 0.42 (squared, 0.1764) and 0.26. The
        // inner seeds come out at about 0.63 and the outer at about 0.60, so a change to the
        // dome's size or position must be repeated here. The max() keeps the root real for a seed
        // placed beyond the rim.
        const float y = 0.4f + 0.26f * std::sqrt(std::max(0.0f, 1.0f - (x * x + z * z) / 0.1764f));
        m.AddSphere(At(x, y, z) * Size(0.06f, 0.035f, 0.04f), kWhite, 3, 6);
    }
}

void Cake(Mesh& m) {
    const Vec3 pink{0.96f, 0.56f, 0.72f};
    m.AddCylinder(At(0, 0.18f, 0) * Size(0.92f, 0.36f, 0.92f), pink);
    // The rings sit where the tiers have their edges: 0.36 is the top of the lower tier (0.18 +
    // 0.18) and 0.64 that of the upper one (0.5 + 0.14).
    m.AddTorus(At(0, 0.36f, 0), kWhite, 0.43f, 0.045f);
    m.AddTorus(At(0, 0.02f, 0), kWhite, 0.45f, 0.035f);
    m.AddCylinder(At(0, 0.5f, 0) * Size(0.56f, 0.28f, 0.56f), kWhite);
    m.AddTorus(At(0, 0.64f, 0), pink, 0.26f, 0.035f);
    m.AddSphere(At(0, 0.73f, 0) * Size(0.2f), Vec3(0.85f, 0.05f, 0.12f));
    m.AddCylinder(At(0.03f, 0.86f, 0) * Turn(-20, kZ) * Size(0.02f, 0.12f, 0.02f),
                  Vec3(0.3f, 0.5f, 0.15f), 5);
}

void Cookies(Mesh& m) {
    const Vec3 cookie{0.82f, 0.56f, 0.3f};
    const Vec3 chip{0.28f, 0.14f, 0.07f};
    const float offsets[3][2] = {{-0.12f, 0.08f}, {0.12f, 0.02f}, {-0.02f, -0.08f}};
    for (int i = 0; i < 3; ++i) {
        // The step of 0.12 is a little more than a cookie's thickness of 0.11, so the three stay
        // distinct layers.
        const float y = 0.06f + 0.12f * static_cast<float>(i);
        // Holds the position without the size, so that the chips attached to it below are not
        // flattened along with the cookie.
        const Mat4 base = At(offsets[i][0], y, offsets[i][1]);
        m.AddCylinder(base * Size(0.62f, 0.11f, 0.62f), cookie, 14);
        // Half the thickness up, on the cookie's upper face.
        const Mat4 top = base * At(0, 0.055f, 0);
        for (int c = 0; c < 5; ++c) {
            // Chips on one cookie are 2.6 radians apart, which scatters them around the ring,
            // while adding i turns each cookie's pattern by another 1.3 so the layers do not look
            // alike. Chip 0 stays in the centre.
            const float a = static_cast<float>(c * 2 + i) * 1.3f;
            const float r = c == 0 ? 0.0f : 0.18f;
            m.AddSphere(top * At(r * std::cos(a), 0, r * std::sin(a)) * Size(0.09f, 0.05f, 0.09f),
                        chip, 3, 6);
        }
    }
}

void Croissant(Mesh& m) {
    const Vec3 golden{0.93f, 0.62f, 0.2f};
    const Vec3 ridge{0.8f, 0.45f, 0.13f};
    // Lobes along a crescent, fat in the middle and thin at the horns.
    constexpr int kLobes = 7;
    for (int i = 0; i < kLobes; ++i) {
        // Runs from 0 at one horn to 1 at the other, taking the angle from 200 to -20 degrees.
        const float t = static_cast<float>(i) / (kLobes - 1);
        const float a = glm::radians(200.0f - 220.0f * t);
        // Largest at t = 0.5 with 0.42, falling evenly to 0.42 * 0.38, about 0.16, at both horns.
        const float size = 0.42f * (1.0f - 0.62f * std::abs(t - 0.5f) * 2.0f);
        const float x = 0.27f * std::cos(a);
        const float z = 0.27f * std::sin(a) - 0.05f;
        // The centre height is half of the lobe's own height of 0.8 * size, so every lobe rests on
        // y = 0 however small. The turn points its x axis outwards from the crescent's centre,
        // which leaves the longer z axis along the curve.
        m.AddSphere(At(x, size * 0.4f, z) * Turn(-glm::degrees(a), kY) *
                        Size(size * 0.85f, size * 0.8f, size),
                    i % 2 == 0 ? golden : ridge, 6, 12);
    }
}

void Donut(Mesh& m) {
    m.AddTorus(At(0, 0.17f, 0), kDough, 0.29f, 0.17f, 360.0f, 28, 12);
    m.AddTorus(At(0, 0.23f, 0) * Size(1.0f, 0.65f, 1.0f), Vec3(1.0f, 0.45f, 0.68f), 0.29f, 0.155f,
               360.0f, 28, 12);
    const Vec3 sprinkles[4] = {
        {0.2f, 0.5f, 1.0f}, {1.0f, 0.95f, 0.3f}, {0.3f, 0.85f, 0.4f}, {1.0f, 1.0f, 1.0f}};
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 12.0f + 0.2f;
        // The two radii lie 0.04 to either side of the dough ring's 0.29, so the sprinkles form
        // two rows around its crest.
        const float r = i % 2 == 0 ? 0.25f : 0.33f;
        // Turning each sprinkle 47 degrees further than the last keeps neighbours from lining up.
        m.AddBox(At(r * std::cos(a), 0.33f, r * std::sin(a)) *
                     Turn(static_cast<float>(i) * 47.0f, kY) * Size(0.09f, 0.025f, 0.025f),
                 sprinkles[i % 4]);
    }
}

void French(Mesh& m) {
    const Vec3 red{0.88f, 0.12f, 0.12f};
    const Vec3 fry{1.0f, 0.86f, 0.35f};
    // Sticks first, so they stand in the carton and out of its top.
    const float sticks[9][3] = {{-0.18f, -0.06f, 8}, {-0.09f, 0.05f, -4}, {0.0f, -0.05f, 3},
                                {0.09f, 0.06f, -7},  {0.18f, -0.04f, 6},  {-0.13f, 0.0f, -10},
                                {0.04f, 0.02f, 11},  {0.14f, 0.03f, -2},  {-0.03f, 0.07f, 5}};
    for (int i = 0; i < 9; ++i) {
        const float height = 0.5f + 0.05f * static_cast<float>(i % 3);
        // Adding half the height puts every stick's foot at 0.3 before the tilt, so the heights of
        // 0.5, 0.55 and 0.6 differ at the top, where they show above the carton.
        m.AddBox(At(sticks[i][0], 0.3f + height * 0.5f, sticks[i][1]) * Turn(sticks[i][2], kZ) *
                     Size(0.075f, height, 0.075f),
                 fry);
    }
    // The carton, wider at the top: white with red stripes up its front and back, so it reads as
    // a striped box under a bright crown even without its colour.
    m.AddCylinder(At(0, 0.28f, 0) * Turn(45, kY) * Size(0.7f, 0.56f, 0.45f), kWhite, 4);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.15f + 0.15f * static_cast<float>(i);
        m.AddBox(At(x, 0.28f, -0.163f) * Size(0.065f, 0.56f, 0.01f), red);
        m.AddBox(At(x, 0.28f, 0.163f) * Size(0.065f, 0.56f, 0.01f), red);
    }
}

void HotDog(Mesh& m) {
    // The bun: a half-disc along x, round side down.
    m.AddHalfDisc(At(0, 0.25f, 0) * Turn(90, kY) * Size(0.5f, 0.5f, 0.96f), kBun);
    // Two lips of bun, one to each side of the sausage. The quarter turn about y swings a
    // half-disc's z axis onto x, so the last size is its length along the bun.
    m.AddHalfDisc(At(0, 0.27f, -0.12f) * Turn(90, kY) * Size(0.14f, 0.16f, 0.92f), kBun);
    m.AddHalfDisc(At(0, 0.27f, 0.12f) * Turn(90, kY) * Size(0.14f, 0.16f, 0.92f), kBun);
    const Vec3 sausage{0.78f, 0.26f, 0.14f};
    // Turned about z, the cylinder's height of 0.9 lies along x, and the balls at +0.45 and -0.45
    // with the same 0.22 thickness round off its ends.
    m.AddCylinder(At(0, 0.3f, 0) * Turn(90, kZ) * Size(0.22f, 0.9f, 0.22f), sausage);
    m.AddSphere(At(0.45f, 0.3f, 0) * Size(0.22f), sausage, 6, 10);
    m.AddSphere(At(-0.45f, 0.3f, 0) * Size(0.22f), sausage, 6, 10);
    // A mustard zigzag along the top.
    for (int i = 0; i < 6; ++i) {
        // A piece 0.16 long at 45 degrees covers about 0.113 in x, close to the step of 0.12, so
        // the pieces nearly meet as one zigzag. Their height of 0.41 is the sausage's top (0.3 +
        // 0.11).
        const float x = -0.3f + 0.12f * static_cast<float>(i);
        m.AddBox(
            At(x, 0.41f, 0) * Turn(i % 2 == 0 ? 45.0f : -45.0f, kY) * Size(0.16f, 0.03f, 0.035f),
            Vec3(1.0f, 0.85f, 0.1f));
    }
}

void Lobster(Mesh& m) {
    const Vec3 shell{1.0f, 0.36f, 0.2f};
    const Vec3 deep{0.8f, 0.16f, 0.08f};
    const Vec3 band{1.0f, 0.88f, 0.74f};
    // Served on a long pale platter, deep enough to stand clear of the belt's slats: a dark
    // creature on a bright oval, which the dark belt cannot swallow.
    m.AddCylinder(At(0, 0.07f, 0) * Size(0.86f, 0.14f, 1.16f), Vec3(0.86f, 0.93f, 0.98f), 28);
    // Everything but the platter hangs from this transform, so the creature can be raised or
    // lowered as one.
    const Mat4 on = At(0, 0.1f, 0);
    m.AddSphere(on * At(0, 0.17f, -0.02f) * Size(0.34f, 0.3f, 0.46f), shell);
    // The tail: shrinking segments running back (+z), pale bands between them, ending in a fan.
    for (int i = 0; i < 3; ++i) {
        // Segments of 0.28, 0.23 and 0.18 stand 0.1 apart, and each band follows its segment by
        // 0.05, halfway to the next.
        const float s = 0.28f - 0.05f * static_cast<float>(i);
        const float z = 0.2f + 0.1f * static_cast<float>(i);
        m.AddSphere(on * At(0, 0.13f, z) * Size(s, s * 0.7f, s * 0.6f), shell, 6, 12);
        m.AddSphere(on * At(0, 0.14f, z + 0.05f) * Size(s * 0.92f, s * 0.62f, 0.035f), band, 5, 12);
    }
    m.AddCylinder(on * At(0, 0.1f, 0.46f) * Size(0.26f, 0.04f, 0.1f), deep, 5);
    // Arms and the two big claws reaching forward (-z).
    for (int side = -1; side <= 1; side += 2) {
        // Mirrors the parts across x = 0: x positions and turns about y or z take this sign, while
        // turns about x do not, because a mirror in x leaves those unchanged. A new part needs the
        // same treatment to stay symmetrical.
        const auto sx = static_cast<float>(side);
        m.AddCylinder(on * At(0.15f * sx, 0.16f, -0.22f) * Turn(90, kX) * Turn(-30.0f * sx, kZ) *
                          Size(0.06f, 0.24f, 0.06f),
                      shell, 8);
        m.AddSphere(
            on * At(0.25f * sx, 0.17f, -0.36f) * Turn(20.0f * sx, kY) * Size(0.2f, 0.15f, 0.27f),
            shell);
        // A turn of -90 about x swings the cone's upward axis to -z, the way the claws reach.
        m.AddCone(on * At(0.2f * sx, 0.18f, -0.47f) * Turn(-90, kX) * Size(0.08f, 0.12f, 0.08f),
                  deep, 8);
        m.AddCone(on * At(0.3f * sx, 0.18f, -0.48f) * Turn(-90, kX) * Size(0.07f, 0.1f, 0.07f),
                  deep, 8);
        // Eyes and feelers.
        m.AddSphere(on * At(0.07f * sx, 0.33f, -0.2f) * Size(0.06f), kDark, 4, 8);
        m.AddCylinder(on * At(0.1f * sx, 0.36f, -0.3f) * Turn(60, kX) * Turn(-15.0f * sx, kZ) *
                          Size(0.015f, 0.3f, 0.015f),
                      deep, 4);
        // Legs.
        for (int leg = 0; leg < 3; ++leg) {
            // Each side's legs step 0.09 back from z = -0.08, tipped 70 degrees from upright so
            // that they splay outwards.
            m.AddCylinder(on * At(0.2f * sx, 0.07f, -0.08f + 0.09f * static_cast<float>(leg)) *
                              Turn(70.0f * sx, kZ) * Size(0.03f, 0.18f, 0.03f),
                          deep, 4);
        }
    }
}

void Meat(Mesh& m) {
    // A skewer across the item: dark chunks of grilled meat between pale onion rounds, a pattern of
    // stripes no other kind has, on a wooden stick with a bright tip.
    const Vec3 meat{0.5f, 0.2f, 0.1f};
    const Vec3 onion{0.98f, 0.95f, 0.86f};
    const Vec3 stick{0.86f, 0.7f, 0.46f};
    m.AddCylinder(At(0, 0.17f, 0) * Turn(90, kZ) * Size(0.05f, 1.0f, 0.05f), stick, 8);
    // Continues the stick, which ends at x = 0.5, with its axis turned to +x.
    m.AddCone(At(0.52f, 0.17f, 0) * Turn(-90, kZ) * Size(0.06f, 0.08f, 0.06f), stick, 8);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.36f + 0.24f * static_cast<float>(i);
        // The tilt is about the stick's own direction, so the chunks look uneven yet stay threaded
        // and keep their width along x.
        m.AddBox(At(x, 0.17f, 0) * Turn(static_cast<float>(i % 2 == 0 ? 12 : -9), kX) *
                     Size(0.17f, 0.32f, 0.34f),
                 meat);
        // Four chunks have three gaps. Chunks 0.17 wide at a step of 0.24 leave 0.07 between them,
        // exactly the thickness of an onion round, so these numbers have to change together.
        if (i < 3) {
            m.AddCylinder(At(x + 0.12f, 0.17f, 0) * Turn(90, kZ) * Size(0.3f, 0.07f, 0.3f), onion,
                          14);
        }
    }
}

void Nigiri(Mesh& m) {
    const Vec3 salmon{1.0f, 0.5f, 0.3f};
    m.AddSphere(At(0, 0.14f, 0) * Size(0.46f, 0.3f, 0.82f), kWhite);
    // The fish is centred on the rice's top (0.14 + 0.15 = 0.29) and is larger in both directions,
    // so it drapes over the edge.
    m.AddSphere(At(0, 0.29f, 0) * Size(0.56f, 0.14f, 0.94f), salmon);
    for (int i = 0; i < 4; ++i) {
        const float z = -0.27f + 0.18f * static_cast<float>(i);
        // The stripes lie close to the fish's highest point of 0.36, partly sunk into it.
        m.AddBox(At(0, 0.355f, z) * Turn(25, kY) * Size(0.4f, 0.02f, 0.035f),
                 Vec3(1.0f, 0.86f, 0.76f));
    }
    // A band of seaweed round the middle.
    m.AddBox(At(0, 0.2f, 0) * Size(0.5f, 0.34f, 0.1f), Vec3(0.08f, 0.16f, 0.1f));
}

void Pie(Mesh& m) {
    const Vec3 crust{0.88f, 0.62f, 0.3f};
    const Vec3 filling{0.6f, 0.1f, 0.3f};
    m.AddCylinder(At(0, 0.11f, 0) * Size(0.96f, 0.22f, 0.96f), crust, 24);
    // Lies 0.002 above the crust's top at 0.22; at equal heights the two surfaces would flicker
    // against each other.
    m.AddDisc(At(0, 0.222f, 0) * Size(0.82f, 1.0f, 0.82f), filling, 24);
    m.AddTorus(At(0, 0.225f, 0), Vec3(0.8f, 0.52f, 0.22f), 0.44f, 0.05f, 360.0f, 28, 6);
    for (int i = 0; i < 3; ++i) {
        const float o = -0.22f + 0.22f * static_cast<float>(i);
        // Half the length of a strip at distance o from the centre, so that its ends stay within a
        // circle of radius about 0.412: 0.412 in the middle, about 0.349 at 0.22. An o beyond that
        // radius would have no real root.
        const float half = std::sqrt(0.17f - o * o);
        m.AddBox(At(o, 0.24f, 0) * Size(0.08f, 0.04f, 2.0f * half), crust);
        // The crossing strips lie 0.01 higher than the first set, so their tops do not coincide
        // where they meet.
        m.AddBox(At(0, 0.25f, o) * Size(2.0f * half, 0.04f, 0.08f), crust);
    }
}

void Roasted(Mesh& m) {
    const Vec3 plate{0.88f, 0.92f, 0.97f};
    const Vec3 roast{0.78f, 0.42f, 0.13f};
    m.AddCylinder(At(0, 0.02f, 0) * Size(1.0f, 0.04f, 1.0f), plate, 28);
    m.AddSphere(At(0, 0.24f, 0.05f) * Size(0.6f, 0.42f, 0.7f), roast);
    for (int side = -1; side <= 1; side += 2) {
        // Mirrors wing, bone and knuckle: the sign goes on x and on the turn about y, but not on
        // the turn about x.
        const auto sx = static_cast<float>(side);
        m.AddSphere(At(0.25f * sx, 0.22f, -0.16f) * Turn(25.0f * sx, kY) * Size(0.22f, 0.2f, 0.32f),
                    Vec3(0.7f, 0.36f, 0.1f), 6, 12);
        m.AddCylinder(At(0.3f * sx, 0.26f, -0.33f) * Turn(80, kX) * Size(0.05f, 0.12f, 0.05f),
                      kBone, 6);
        m.AddSphere(At(0.3f * sx, 0.26f, -0.4f) * Size(0.07f), kBone, 4, 8);
    }
    for (int i = 0; i < 5; ++i) {
        // Five steps of 1.25 come to 6.25, just under a full turn, so the greens are spread almost
        // evenly.
        const float a = static_cast<float>(i) * 1.25f + 0.4f;
        m.AddSphere(At(0.4f * std::cos(a), 0.06f, 0.4f * std::sin(a)) * Size(0.1f, 0.06f, 0.1f),
                    kLettuce, 4, 6);
    }
}

void Sandwich(Mesh& m) {
    const Vec3 bread{0.97f, 0.88f, 0.64f};
    const Vec3 crust{0.8f, 0.55f, 0.28f};
    // A triangle of stacked layers; the three-sided cylinder is the wedge.
    const Mat4 wedge = Turn(90, kY);
    m.AddCylinder(wedge * At(0, 0.07f, 0) * Size(1.0f, 0.14f, 1.0f), crust, 3);
    // Shares the crust's centre but is narrower and 0.005 thicker, so it rises 0.0025 above it and
    // leaves the crust showing as a rim. The top slice uses the same trick.
    m.AddCylinder(wedge * At(0, 0.07f, 0) * Size(0.9f, 0.145f, 0.9f), bread, 3);
    // The fillings are sized 1.02 to 1.08 against the crust's 1.0, so a coloured edge sticks out
    // from between the slices.
    m.AddCylinder(wedge * At(0, 0.17f, 0) * Size(1.04f, 0.06f, 1.04f), Vec3(0.95f, 0.5f, 0.55f), 3);
    m.AddCylinder(wedge * At(0, 0.22f, 0) * Size(1.08f, 0.05f, 1.08f), kLettuce, 3);
    m.AddCylinder(wedge * At(0, 0.26f, 0) * Size(1.02f, 0.04f, 1.02f), kCheese, 3);
    m.AddCylinder(wedge * At(0, 0.35f, 0) * Size(1.0f, 0.14f, 1.0f), crust, 3);
    m.AddCylinder(wedge * At(0, 0.355f, 0) * Size(0.9f, 0.145f, 0.9f), bread, 3);
}

void Steak(Mesh& m) {
    const Vec3 seared{0.5f, 0.2f, 0.1f};
    const Vec3 board{0.72f, 0.52f, 0.3f};
    m.AddBox(At(0, 0.03f, 0) * Size(0.98f, 0.06f, 0.8f), board);
    // The underside, at 0.02, is sunk into the board, whose top is at 0.06, so the meat does not
    // appear to balance on a point.
    m.AddSphere(At(-0.03f, 0.1f, 0) * Size(0.82f, 0.16f, 0.64f), seared, 8, 20);
    m.AddSphere(At(0.3f, 0.1f, -0.12f) * Size(0.26f, 0.12f, 0.3f), Vec3(0.96f, 0.88f, 0.78f), 6,
                10);
    for (int i = 0; i < 4; ++i) {
        const float x = -0.3f + 0.17f * static_cast<float>(i);
        m.AddBox(At(x, 0.18f, 0) * Turn(30, kY) * Size(0.045f, 0.02f, 0.5f), kDark);
    }
    // Reaches 0.20, above the grill marks' 0.19, so they do not cut across the bone.
    m.AddBox(At(-0.08f, 0.15f, 0.02f) * Size(0.05f, 0.1f, 0.46f), kBone);
    m.AddSphere(At(0.36f, 0.1f, 0.22f) * Size(0.16f, 0.08f, 0.1f), kLettuce, 4, 8);
}

void Sushi(Mesh& m) {
    const Vec3 nori{0.1f, 0.16f, 0.1f};
    const Vec3 tuna{0.92f, 0.25f, 0.3f};
    const Vec3 cucumber{0.45f, 0.8f, 0.3f};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -0.24f : 0.24f;
        const float z = i == 0 ? 0.06f : -0.06f;
        m.AddCylinder(At(x, 0.22f, z) * Size(0.46f, 0.44f, 0.46f), nori, 18);
        // The roll ends at 0.44; the rice lies 0.002 above it and the fillings 0.004 above the
        // rice, which keeps the flat faces from flickering. The rice is narrower than the roll,
        // leaving a dark ring of seaweed.
        m.AddDisc(At(x, 0.442f, z) * Size(0.4f, 1.0f, 0.4f), kWhite, 18);
        m.AddDisc(At(x - 0.03f, 0.446f, z) * Size(0.16f, 1.0f, 0.16f), tuna, 12);
        m.AddDisc(At(x + 0.07f, 0.446f, z + 0.05f) * Size(0.08f, 1.0f, 0.08f), cucumber, 8);
    }
}

void Taco(Mesh& m) {
    const Vec3 shell{0.98f, 0.76f, 0.26f};
    // The folded shell: a half-disc on its round side, facing the player.
    m.AddHalfDisc(At(0, 0.48f, 0) * Size(0.96f, 0.96f, 0.16f), shell);
    // The second side of the shell stands 0.2 behind the first, and the filling runs midway
    // between them at z = 0.1. The model is thus off centre in z, which Build() corrects.
    m.AddHalfDisc(At(0, 0.48f, 0.2f) * Size(0.96f, 0.96f, 0.16f), shell);
    m.AddBox(At(0, 0.44f, 0.1f) * Size(0.82f, 0.08f, 0.26f), Vec3(0.45f, 0.25f, 0.12f));
    for (int i = 0; i < 6; ++i) {
        const float x = -0.35f + 0.14f * static_cast<float>(i);
        m.AddSphere(At(x, 0.5f, 0.1f) * Size(0.16f, 0.1f, 0.2f), kLettuce, 4, 8);
        // Every second tuft of lettuce gets a tomato, three in all.
        if (i % 2 == 1) {
            m.AddSphere(At(x + 0.04f, 0.54f, 0.06f) * Size(0.09f), kTomato, 4, 8);
        }
    }
    m.AddBox(At(0.1f, 0.54f, 0.12f) * Turn(15, kY) * Size(0.3f, 0.03f, 0.1f), kCheese);
}

void Unknown(Mesh& m) {
    m.AddSphere(At(0, 0.5f, 0), Vec3(0.6f, 0.6f, 0.62f));
}

using Recipe = void (*)(Mesh&);

// The model recipe of each kind. No default: a kind added to BaggageType without its recipe does
// not compile (-Wswitch), and a value outside the enumeration gets the plain ball.
Recipe RecipeOf(BaggageType kind) {
    switch (kind) {
        case BaggageType::Burger:
            return Burger;
        case BaggageType::Cake:
            return Cake;
        case BaggageType::Cookies:
            return Cookies;
        case BaggageType::Croissant:
            return Croissant;
        case BaggageType::Donut:
            return Donut;
        case BaggageType::French:
            return French;
        case BaggageType::HotDog:
            return HotDog;
        case BaggageType::Lobster:
            return Lobster;
        case BaggageType::Meat:
            return Meat;
        case BaggageType::Nigiri:
            return Nigiri;
        case BaggageType::Pie:
            return Pie;
        case BaggageType::Roasted:
            return Roasted;
        case BaggageType::Sandwich:
            return Sandwich;
        case BaggageType::Steak:
            return Steak;
        case BaggageType::Sushi:
            return Sushi;
        case BaggageType::Taco:
            return Taco;
        // Shares the plain ball with values outside the enumeration; listing it keeps the switch
        // complete.
        case BaggageType::None:
            break;
    }
    return Unknown;
}

}  // namespace

Mesh FoodMeshes::Build(BaggageType kind) {
    Mesh full;
    RecipeOf(kind)(full);
    // Seat the model in the unit space whatever its parts add up to: centred over the origin,
    // standing on y = 0, shrunk (never grown) to the footprint and the height allowed. The seat
    // is measured on the model as asked, so the coarser one drawn sits exactly where it would.
    Vec3 low(1e9f);
    // The bounds start inside out so that the first vertex sets both. A recipe must add at least
    // one vertex, or the size computed below would be negative.
    Vec3 high(-1e9f);
    for (const MeshVertex& v : full.Vertices()) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const Vec3 extent = high - low;
    // The tightest side decides: a model 1.25 deep is scaled by 0.8, while one below 1 on every
    // side keeps its size. A single factor for all axes preserves its proportions.
    const float fit = std::min({1.0f, 1.0f / extent.x, 1.0f / extent.y, 1.0f / extent.z});
    // The middle of the footprint at the model's lowest point, which is what gets moved to the
    // origin.
    const Vec3 base((low.x + high.x) * 0.5f, low.y, (low.z + high.z) * 0.5f);
    Mesh drawn;
    // Set before the recipe adds its parts, and divided by fit because the final scaling shrinks
    // the deviation too: at fit 0.8 the recipe works with 0.02, which ends up as 0.016.
    drawn.SetTolerance(kTolerance / fit);
    RecipeOf(kind)(drawn);
    Mesh seated;
    // The move happens before the scaling, so the base is already at the origin and stays there as
    // the model shrinks around it.
    seated.Append(drawn, Size(fit) * At(-base.x, -base.y, -base.z));
    return seated;
}

void FoodMeshes::Init() {
    // Starts at 0 because that slot is the one Of() falls back to.
    for (int value = 0; value < kBaggageTypeCount; ++value) {
        auto& mesh = meshes_[static_cast<std::size_t>(value)];
        mesh = Build(static_cast<BaggageType>(value));
        mesh.Upload();
    }
}

const Mesh& FoodMeshes::Of(BaggageType kind) const {
    const auto value = static_cast<int>(kind);
    // Zero, negative and too large values all share slot 0, so a stray kind still gets a mesh and
    // cannot index outside the array.
    if (value <= 0 || value >= kBaggageTypeCount) {
        return meshes_[0];
    }
    return meshes_[static_cast<std::size_t>(value)];
}

}  // namespace render
