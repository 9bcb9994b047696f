#include "tools/levelgen/Structures.h"

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace rubble::levelgen {

namespace {

// Euler angles that stand a plank or slab on its end (its 4-unit length up, its thickness along its own x)
// and turn it to `yaw`.
Vec3 standingPlank(float yaw) {
    return {0, yaw, 90};
}

// A square ring of four d_LargeRectangle, 6 x 6 with a 2 x 2 hole, laid as a pinwheel; `mirrored` turns the
// pinwheel the other way, so that rings laid alternately bind like bricks.
void pinwheelRing(LevelBuilder& b, Vec3 centre, bool mirrored, const char* material) {
    const float y = centre.y;
    auto at = [&](float x, float z, float yaw) {
        b.add("d_LargeRectangle", {centre.x + x, y, centre.z + z}, yaw, material);
    };
    if (!mirrored) {
        at(-1, -2, 0), at(2, -1, 90), at(1, 2, 0), at(-2, 1, 90);
    } else {
        at(1, -2, 0), at(2, 1, 90), at(-1, 2, 0), at(-2, -1, 90);
    }
}

// A straight wall one unit thick of 2 x 1 x 1 bricks in running bond, from `from` to `to` along x
// (alongX) or z, starting at height `base`; rows of odd length close with a cube.
void brickWall(LevelBuilder& b, float from, float to, float across, bool alongX, float base, int rows,
               const char* material, const char* endMaterial) {
    const float yawBrick = alongX ? 90.0f : 0.0f;  // c_ShortRectangle is long along z
    auto put = [&](const char* shape, float along, float y, float yaw, const char* m) {
        Vec3 c = alongX ? Vec3(along, y, across) : Vec3(across, y, along);
        b.add(shape, c, yaw, m);
    };
    for (int row = 0; row < rows; ++row) {
        const float y = base + 0.5f + float(row);
        float x = from;
        if (row % 2 == 1) {
            put("h_Cube", x + 0.5f, y, 0, endMaterial);
            x += 1;
        }
        while (x + 2 <= to + 1e-4f) {
            put("c_ShortRectangle", x + 1, y, yawBrick, material);
            x += 2;
        }
        if (x + 1 <= to + 1e-4f) put("h_Cube", x + 0.5f, y, 0, endMaterial);
    }
}

// One storey of a hollow square tower: a pinwheel ring (see pinwheelRing) and on it a wall of upright
// a_Rectangle columns on every cell of the ring but the windows in the middle of each face.
void towerStorey(LevelBuilder& b, Vec3 base, bool mirrored, const char* ring, const char* columns) {
    pinwheelRing(b, base + Vec3(0, 0.5f, 0), mirrored, ring);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const float x = float(i) - 2.5f, z = float(j) - 2.5f;
            if (std::abs(x) < 1 && std::abs(z) < 1) continue;  // the hole
            const bool outer = std::abs(x) > 2 || std::abs(z) > 2;
            const bool middle = std::abs(x) < 1 || std::abs(z) < 1;
            if (outer && middle) continue;  // a window
            b.add("a_Rectangle", base + Vec3(x, 2.5f, z), 0, columns);
        }
}

// Level 1: a square tower of six storeys with windows, in bands of stone, brick and wood, crowned with
// battlements and a golden spire.
LevelBuilder tower() {
    LevelBuilder b("Level1");
    const char* columns[] = {"b_Stone", "b_Stone", "c_Brick", "c_Brick", "a_Wood", "c_Brick"};
    const int storeys = 6;
    for (int k = 0; k < storeys; ++k)
        towerStorey(b, {0, 4.0f * float(k), 0}, k % 2 == 1, "b_Stone", columns[k]);
    const float top = 4.0f * storeys;
    pinwheelRing(b, {0, top + 0.5f, 0}, storeys % 2 == 1, "b_Stone");
    b.add("g_BigCarre", {0, top + 1.5f, 0}, 0, "e_Metal");
    for (float x : {-2.5f, -0.5f, 1.5f})
        b.add("h_Cube", {x, top + 1.5f, -2.5f}, 0, "g_Gold"),
            b.add("h_Cube", {-x, top + 1.5f, 2.5f}, 0, "g_Gold");
    for (float z : {-0.5f, 1.5f})
        b.add("h_Cube", {2.5f, top + 1.5f, z}, 0, "g_Gold"),
            b.add("h_Cube", {-2.5f, top + 1.5f, -z}, 0, "g_Gold");
    b.add("b_LongRectangle", {0, top + 4, 0}, 0, "g_Gold");
    return b;
}

// Level 2: a long brick wall on a stone footing, with a plank coping.
LevelBuilder brickWallLevel() {
    LevelBuilder b("Level2");
    for (int i = 0; i < 6; ++i) b.add("d_LargeRectangle", {-10.0f + 4.0f * float(i), 0.5f, 0}, 0, "b_Stone");
    const int rows = 12;
    brickWall(b, -12, 12, 0, true, 1, rows, "c_Brick", "b_Stone");
    for (int i = 0; i < 6; ++i)
        b.add("f_Plank", {-10.0f + 4.0f * float(i), 1.25f + float(rows), 0}, 0, "a_Wood");
    return b;
}

// Level 3: a pyramid of cubes, each course set half a cube in on every side, with a golden capstone.
LevelBuilder pyramid() {
    LevelBuilder b("Level3");
    const int courses = 11, wide = 12, deep = 11;
    for (int k = 0; k < courses; ++k) {
        const int nx = wide - k, nz = deep - k;
        const char* m = k == courses - 1 ? "g_Gold" : (k % 3 == 2 ? "c_Brick" : "b_Stone");
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < nz; ++j)
                b.add("h_Cube", {float(i) - float(nx - 1) / 2, 0.5f + float(k), float(j) - float(nz - 1) / 2},
                      0, m);
    }
    return b;
}

// Level 4: a plank bridge on stone pillars with a railing on posts.
LevelBuilder bridge() {
    LevelBuilder b("Level4");
    const int pillars = 9;
    const float spacing = 4, first = -16;
    const float deck = 9;  // top of the pillars
    for (int p = 0; p < pillars; ++p) {
        const float x = first + spacing * float(p);
        for (float z : {-1.0f, 0.0f, 1.0f})
            for (int s = 0; s < 3; ++s) b.add("a_Rectangle", {x, 1.5f + 3.0f * float(s), z}, 0, "b_Stone");
    }
    for (int p = 0; p + 1 < pillars; ++p) {
        const float x = first + spacing * float(p) + spacing / 2;
        for (float z : {-1.0f, 0.0f, 1.0f}) b.add("f_Plank", {x, deck + 0.25f, z}, 0, "a_Wood");
    }
    // Posts stand on the plank joints; the two end posts are set inwards to stand on the deck.
    for (int p = 0; p < pillars; ++p) {
        float x = first + spacing * float(p);
        if (p == 0) x += 0.5f;
        if (p == pillars - 1) x -= 0.5f;
        for (float z : {-1.0f, 1.0f}) b.add("h_Cube", {x, deck + 1, z}, 0, "e_Metal");
    }
    for (int p = 0; p + 1 < pillars; ++p)
        for (float z : {-1.0f, 1.0f})
            b.add("f_Plank", {first + spacing * float(p) + spacing / 2, deck + 1.75f, z}, 0, "a_Wood");
    return b;
}

// A corner tower of the castle: storeys of nine a_Rectangle columns under a g_BigCarre floor.
void cornerTower(LevelBuilder& b, float cx, float cz, int storeys) {
    for (int k = 0; k < storeys; ++k) {
        const float base = 4.0f * float(k);
        for (float dx : {-1.0f, 0.0f, 1.0f})
            for (float dz : {-1.0f, 0.0f, 1.0f})
                b.add("a_Rectangle", {cx + dx, base + 1.5f, cz + dz}, 0, "b_Stone");
        b.add("g_BigCarre", {cx, base + 3.5f, cz}, 0, k == storeys - 1 ? "c_Brick" : "b_Stone");
    }
    const float top = 4.0f * float(storeys);
    for (float dx : {-1.0f, 1.0f})
        for (float dz : {-1.0f, 1.0f}) b.add("h_Cube", {cx + dx, top + 0.5f, cz + dz}, 0, "b_Stone");
}

// Level 5: a castle: brick curtain walls with battlements between four stone corner towers, and a keep.
LevelBuilder castle() {
    LevelBuilder b("Level5");
    const float corner = 10;
    const int wallRows = 7;
    for (float cx : {-corner, corner})
        for (float cz : {-corner, corner}) cornerTower(b, cx, cz, 3);
    const float inner = corner - 1.5f;  // walls run between the towers' faces
    for (float side : {-corner, corner}) {
        brickWall(b, -inner, inner, side, true, 0, wallRows, "c_Brick", "b_Stone");
        brickWall(b, -inner, inner, side, false, 0, wallRows, "c_Brick", "b_Stone");
        for (int i = 0; i < 9; ++i) {
            const float along = -8.0f + 2.0f * float(i);
            b.add("h_Cube", {along, float(wallRows) + 0.5f, side}, 0, "b_Stone");
            b.add("h_Cube", {side, float(wallRows) + 0.5f, along}, 0, "b_Stone");
        }
    }
    towerStorey(b, {0, 0, 0}, false, "b_Stone", "c_Brick");
    towerStorey(b, {0, 4, 0}, true, "b_Stone", "c_Brick");
    towerStorey(b, {0, 8, 0}, false, "b_Stone", "b_Stone");
    pinwheelRing(b, {0, 12.5f, 0}, true, "b_Stone");
    b.add("g_BigCarre", {0, 13.5f, 0}, 0, "e_Metal");
    b.add("a_Rectangle", {0, 15.5f, 0}, 0, "g_Gold");
    return b;
}

// Level 6: dominoes (planks standing on end) along a spiral that topples inwards in one chain.
LevelBuilder dominoes() {
    LevelBuilder b("Level6");
    const char* colours[] = {"h_Plastic", "a_Wood", "c_Brick", "g_Gold", "d_Ice", "e_Metal"};
    const float turnGap = 3.2f, step = 1.7f;
    const float grow = turnGap / (2 * kPi);  // radius gained per radian
    float theta = 0, r = 19;
    int i = 0;
    while (r > 10.5f) {  // nearer the middle the turns are too tight for the chain to go on
        const Vec3 centre{r * std::cos(theta), 2, r * std::sin(theta)};
        // Tangent of r(theta) = r0 - grow * theta, walked with growing theta.
        const Vec3 tangent{-grow * std::cos(theta) - r * std::sin(theta), 0,
                           -grow * std::sin(theta) + r * std::cos(theta)};
        const float yaw = std::atan2(-tangent.z, tangent.x) * 57.29578f;
        b.add("f_Plank", centre, standingPlank(yaw), colours[(i / 8) % 6]);
        theta += step / std::sqrt(r * r + grow * grow);
        r = 19 - grow * theta;
        ++i;
    }
    return b;
}

// A square pen of d_LargeRectangle laid as a pinwheel two thick around an inside `inside` wide (6,
// 10, 14...), `layers` high from `baseY`, each layer turning the other way.
void pen(LevelBuilder& b, int inside, float baseY, int layers, const char* material) {
    const float half = float(inside) / 2;
    const float a = half + 1;            // wall centre line
    const int slabs = (inside + 2) / 4;  // slabs along each side
    for (int layer = 0; layer < layers; ++layer) {
        const float y = baseY + 0.5f + float(layer);
        auto side = [&](float x0, float z0, float x1, float z1) {
            const bool alongX = std::abs(z1 - z0) < 1e-4f;
            for (int s = 0; s < slabs; ++s) {
                const float t = (float(s) + 0.5f) / float(slabs);
                b.add("d_LargeRectangle", {x0 + (x1 - x0) * t, y, z0 + (z1 - z0) * t}, alongX ? 0.0f : 90.0f,
                      material);
            }
        };
        if (layer % 2 == 0) {
            side(-a - 1, -a, half, -a), side(a, -a - 1, a, half), side(a + 1, a, -half, a),
                side(-a, a + 1, -a, -half);
        } else {
            side(a + 1, -a, -half, -a), side(a, a + 1, a, -half), side(-a - 1, a, half, a),
                side(-a, -a - 1, -a, half);
        }
    }
}

// Full layers of balls, `n` a side, from `baseY`: each ball right on the one below and the pen's walls all
// round, so that none can roll.
void ballLayers(LevelBuilder& b, int n, float baseY, int layers, const char* const* colours) {
    for (int k = 0; k < layers; ++k)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                b.add("e_Ball",
                      {float(i) - float(n - 1) / 2, baseY + 0.5f + float(k), float(j) - float(n - 1) / 2}, 0,
                      colours[k]);
}

// Level 7: a stepped heap of balls held in pens: a wide pen full of balls, and on them a smaller pen full of
// more.
LevelBuilder ballPen() {
    LevelBuilder b("Level7");
    const char* lower[] = {"e_Metal", "c_Brick"};
    const char* upper[] = {"g_Gold", "h_Plastic"};
    pen(b, 10, 0, 2, "b_Stone");
    ballLayers(b, 10, 0, 2, lower);
    pen(b, 6, 2, 2, "c_Brick");
    ballLayers(b, 6, 2, 2, upper);
    return b;
}

// Level 8: a skyscraper of fourteen slab floors on columns, glass and stone on steel with gold bands, a
// roof garden and an antenna.
LevelBuilder skyscraper() {
    LevelBuilder b("Level8");
    const float slabCentres[] = {-4.5f, -1.5f, 1.5f, 4.5f};
    const float columnCentres[] = {-5.5f, -3, 0, 3, 5.5f};  // under the slab edges and seams
    const int floors = 14;
    for (int f = 0; f < floors; ++f) {
        const float base = 4.0f * float(f);
        const char* columns = f % 5 == 4 ? "g_Gold" : "e_Metal";
        for (float x : columnCentres)
            for (float z : columnCentres) b.add("a_Rectangle", {x, base + 1.5f, z}, 0, columns);
        const char* slab = f == floors - 1 ? "b_Stone" : (f % 2 == 0 ? "d_Ice" : "b_Stone");
        for (float x : slabCentres)
            for (float z : slabCentres) b.add("g_BigCarre", {x, base + 3.5f, z}, 0, slab);
    }
    const float roof = 4.0f * floors;
    for (float x : {-4.5f, 4.5f})
        for (float z : {-4.5f, 4.5f}) {
            b.add("h_Cube", {x - 1, roof + 0.5f, z}, 0, "a_Wood");
            b.add("h_Cube", {x + 1, roof + 0.5f, z}, 0, "a_Wood");
            b.add("e_Ball", {x, roof + 0.5f, z}, 0, "f_Rubber");
        }
    b.add("b_LongRectangle", {0, roof + 2, 0}, 0, "e_Metal");
    b.add("b_LongRectangle", {0, roof + 6, 0}, 0, "e_Metal");
    b.add("h_Cube", {0, roof + 8.5f, 0}, 0, "g_Gold");
    return b;
}

// Level 9: a ring of standing stones with lintels, an inner horseshoe of tall trilithons and an altar.
LevelBuilder stoneRing() {
    LevelBuilder b("Level9");
    auto trilithon = [&](float radius, float angle, bool tall) {
        // The trilithon's own x runs along the ring; its centre is on the ring.
        const float yaw = -angle * 57.29578f + 90;
        const glm::mat3 turn = glm::mat3_cast(fromEuler(0, yaw, 0));
        const Vec3 centre{radius * std::cos(angle), 0, radius * std::sin(angle)};
        auto at = [&](float x, float y) { return centre + turn * Vec3(x, y, 0); };
        for (float x : {-1.5f, 1.5f}) {
            b.add("b_LongRectangle", at(x, 2), yaw, "b_Stone");
            if (tall) b.add("b_LongRectangle", at(x, 6), yaw, "b_Stone");
        }
        const float top = tall ? 8.0f : 4.0f;
        if (tall)
            b.add("d_LargeRectangle", at(0, top + 0.5f), yaw, "b_Stone");
        else
            b.add("f_Plank", at(0, top + 0.25f), yaw, "b_Stone");
    };
    const int outer = 12;
    for (int i = 0; i < outer; ++i) trilithon(15, 2 * kPi * float(i) / float(outer), false);
    for (int i = 0; i < 5; ++i) trilithon(7.5f, kPi * (0.25f + 0.375f * float(i)), true);
    const int stones = 30;
    for (int i = 0; i < stones; ++i) {
        const float angle = 2 * kPi * (float(i) + 0.5f) / float(stones);
        b.add("a_Rectangle", {21 * std::cos(angle), 1.5f, 21 * std::sin(angle)}, -angle * 57.29578f,
              "b_Stone");
    }
    b.add("g_BigCarre", {0, 0.5f, 0}, 0, "b_Stone");
    b.add("d_LargeRectangle", {0, 1.5f, 0}, 0, "b_Stone");
    b.add("h_Cube", {0, 2.5f, 0}, 0, "g_Gold");
    return b;
}

// Level 10: three towers of planks laid flat, three to a course, each course across the one below.
LevelBuilder plankTowers() {
    LevelBuilder b("Level10");
    struct Tower {
        float x;
        int courses;
        const char* a;
        const char* c;
    };
    for (const Tower& t : {Tower{-10, 36, "a_Wood", "c_Brick"}, Tower{0, 54, "a_Wood", "h_Plastic"},
                           Tower{10, 28, "a_Wood", "e_Metal"}})
        for (int k = 0; k < t.courses; ++k) {
            const float y = 0.25f + 0.5f * float(k);
            const char* m = k % 6 == 5 ? t.c : t.a;
            for (float o : {-1.5f, 0.0f, 1.5f}) {
                if (k % 2 == 0)
                    b.add("f_Plank", {t.x, y, o}, 0, m);
                else
                    b.add("f_Plank", {t.x + o, y, 0}, 90, m);
            }
        }
    return b;
}

// One house: pinwheel walls `storeys` high under a stepped roof with a chimney.
void house(LevelBuilder& b, Vec3 at, int storeys, const char* walls, const char* roof, bool flip) {
    for (int k = 0; k < storeys; ++k)
        pinwheelRing(b, at + Vec3(0, 0.5f + float(k), 0), (k % 2 == 1) != flip, walls);
    const float top = float(storeys);
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.5f, 1.5f}) b.add("g_BigCarre", at + Vec3(x, top + 0.5f, z), 0, roof);
    b.add("g_BigCarre", at + Vec3(0, top + 1.5f, 0), 0, roof);
    b.add("h_Cube", at + Vec3(flip ? -2.5f : 2.5f, top + 1.5f, 2.5f), 0, "c_Brick");
}

// Level 11: a small town of houses round a square with a clock tower and street lamps.
LevelBuilder town() {
    LevelBuilder b("Level11");
    struct House {
        float x, z;
        int storeys;
        const char* walls;
        const char* roof;
    };
    const House houses[] = {
        {-12, -12, 3, "c_Brick", "b_Stone"}, {0, -13, 4, "a_Wood", "c_Brick"},
        {12, -12, 3, "b_Stone", "a_Wood"},   {-13, 0, 5, "h_Plastic", "b_Stone"},
        {13, 0, 4, "c_Brick", "e_Metal"},    {-12, 12, 4, "a_Wood", "c_Brick"},
        {0, 13, 3, "b_Stone", "h_Plastic"},  {12, 12, 5, "c_Brick", "b_Stone"},
    };
    int n = 0;
    for (const House& h : houses) house(b, {h.x, 0, h.z}, h.storeys, h.walls, h.roof, n++ % 2 == 1);
    for (int k = 0; k < 10; ++k)
        pinwheelRing(b, {0, 0.5f + float(k), 0}, k % 2 == 1, k % 4 == 3 ? "b_Stone" : "c_Brick");
    b.add("g_BigCarre", {0, 10.5f, 0}, 0, "e_Metal");
    b.add("a_Rectangle", {0, 12.5f, 0}, 0, "e_Metal");
    b.add("e_Ball", {0, 14.5f, 0}, 0, "g_Gold");
    for (float x : {-6.0f, 6.0f})
        for (float z : {-6.0f, 6.0f}) {
            b.add("b_LongRectangle", {x, 2, z}, 0, "e_Metal");
            b.add("e_Ball", {x, 4.5f, z}, 0, "g_Gold");
        }
    return b;
}

// Level 12: a stepped ziggurat of stone slabs with a stair up its front and a golden shrine on top.
LevelBuilder ziggurat() {
    LevelBuilder b("Level12");
    int course = 0;
    for (int n = 7; n >= 3; --n)
        for (int twice = 0; twice < 2; ++twice, ++course) {
            const char* m = (n % 2 == 0) ? "c_Brick" : "b_Stone";
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    b.add("g_BigCarre",
                          {3.0f * (float(i) - float(n - 1) / 2), 0.5f + float(course),
                           3.0f * (float(j) - float(n - 1) / 2)},
                          0, m);
        }
    // A stair block on each ledge of the front face, set against the step above.
    for (int n = 7; n > 3; --n) {
        const float ledgeTop = 2.0f * float(7 - n + 1);  // top of the step of n slabs
        const float face = -1.5f * float(n - 1);         // front face of the step above
        for (float x : {-1.0f, 0.0f, 1.0f}) b.add("h_Cube", {x, ledgeTop + 0.5f, face - 0.5f}, 0, "a_Wood");
    }
    const float top = float(course);
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) b.add("a_Rectangle", {x, top + 1.5f, z}, 0, "g_Gold");
    b.add("g_BigCarre", {0, top + 3.5f, 0}, 0, "g_Gold");
    b.add("e_Ball", {0, top + 4.5f, 0}, 0, "g_Gold");
    return b;
}

// ---- Level13 to Level24 ------------------------------------------------------------------------------

// One floor of a skyscraper on `base`: a_Rectangle columns under n x n g_BigCarre slabs, on the slab corners
// and seams, the outer ones set in to stand under the slabs.
void slabFloor(LevelBuilder& b, float base, int n, const char* columns, const char* slabs) {
    const float edge = 1.5f * float(n);
    auto at = [&](int k) {
        const float v = -edge + 3.0f * float(k);
        return k == 0 ? v + 0.5f : (k == n ? v - 0.5f : v);
    };
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) b.add("a_Rectangle", {at(i), base + 1.5f, at(j)}, 0, columns);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b.add("g_BigCarre", {-edge + 1.5f + 3.0f * float(i), base + 3.5f, -edge + 1.5f + 3.0f * float(j)},
                  0, slabs);
}

// Level 13: a stepped skyscraper of sixteen floors, nine slabs wide at the foot, four in the middle and one
// at the top, under a golden spire.
LevelBuilder steppedSkyscraper() {
    LevelBuilder b("Level13");
    int floor = 0;
    struct Stage {
        int floors, slabs;
    };
    for (const Stage& st : {Stage{6, 3}, Stage{6, 2}, Stage{4, 1}})
        for (int k = 0; k < st.floors; ++k, ++floor)
            slabFloor(b, 4.0f * float(floor), st.slabs, floor % 4 == 3 ? "g_Gold" : "e_Metal",
                      floor % 2 ? "b_Stone" : "d_Ice");
    const float roof = 4.0f * float(floor);
    b.add("b_LongRectangle", {0, roof + 2, 0}, 0, "g_Gold");
    b.add("h_Cube", {0, roof + 4.5f, 0}, 0, "g_Gold");
    return b;
}

// A square ring of 2 x 1 x 1 bricks one thick, `side` cells a side (odd), laid as a pinwheel: each side a
// run of side - 1 cells from a corner; `mirrored` runs the other way round.
void brickRing(LevelBuilder& b, float y, int side, bool mirrored, const char* material) {
    const float h = float(side - 1) / 2;  // the ring's cells are at -h ... h
    const int bricks = (side - 1) / 2;    // per side
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < bricks; ++k) {
            // Along the first side (z = -h) the run covers x = -h ... h - 1, or -h + 1 ... h mirrored.
            const float along = (mirrored ? -h + 1 : -h) + 2.0f * float(k) + 0.5f;
            float x = along, z = -h;
            for (int turn = 0; turn < s; ++turn) std::tie(x, z) = std::pair(-z, x);  // a quarter turn
            const bool alongX = s % 2 == 0;
            b.add("c_ShortRectangle", {x, y, z}, alongX ? 90.0f : 0.0f, material);
        }
}

// Level 14: a factory chimney of bricks: a wide foot two bricks thick, a tall shaft and a blackened top.
LevelBuilder chimney() {
    LevelBuilder b("Level14");
    const int foot = 6, shaft = 40;
    for (int k = 0; k < foot; ++k) {
        brickRing(b, 0.5f + float(k), 7, k % 2 == 1, "b_Stone");
        brickRing(b, 0.5f + float(k), 5, k % 2 == 0, "b_Stone");
    }
    for (int k = foot; k < foot + shaft; ++k)
        brickRing(b, 0.5f + float(k), 5, k % 2 == 1, k >= foot + shaft - 3 ? "e_Metal" : "c_Brick");
    return b;
}

// Jenga: three a_Rectangle a layer, each layer across the one below; the layers listed in `pulled` miss
// their middle block (even entries) or a side block (odd entries), as in a game under way.
void jenga(LevelBuilder& b, float x, float z, int layers, std::initializer_list<int> pulled,
           bool startAlongX) {
    for (int k = 0; k < layers; ++k) {
        const float y = 0.5f + float(k);
        const bool alongX = (k % 2 == 0) == startAlongX;
        for (int i = 0; i < 3; ++i) {
            bool skip = false;
            int n = 0;
            for (int p : pulled) {
                if (p == k) skip = (n % 2 == 0) ? i == 1 : i == 0;
                ++n;
            }
            if (skip) continue;
            const float o = float(i - 1);
            const char* m = (k + i) % 5 == 0 ? "h_Plastic" : "a_Wood";
            if (alongX)
                b.add("a_Rectangle", {x, y, z + o}, Vec3(0, 0, 90), m);
            else
                b.add("a_Rectangle", {x + o, y, z}, Vec3(90, 0, 0), m);
        }
    }
}

// Level 15: three Jenga towers of a_Rectangle blocks, a few blocks already pulled out.
LevelBuilder jengaTowers() {
    LevelBuilder b("Level15");
    jenga(b, -8, 0, 24, {5, 12}, true);
    jenga(b, 0, 0, 30, {3, 8, 16, 21}, false);
    jenga(b, 8, 0, 18, {10, 6}, true);
    return b;
}

// Level 16: a house of cards five storeys high: f_Plank cards leaning in pairs, floors of planks on their
// tops, three rows deep.
LevelBuilder cardHouse() {
    LevelBuilder b("Level16");
    const float lean = 15 * kDegToRad, sn = std::sin(lean), cs = std::cos(lean);
    const float acrossToCentre = 2 * sn + 0.25f * cs;  // from the apex to a card's centre
    const float upToCentre = 2 * cs + 0.25f * sn;      // from the foot to a card's centre
    const float top = 4 * cs + 0.5f * sn;              // the cards' highest corners, above their foot
    const int storeys = 5;
    const char* colours[] = {"a_Wood", "c_Brick", "a_Wood", "h_Plastic", "g_Gold"};
    for (float z : {-1.0f, 0.0f, 1.0f}) {
        float base = 0;
        for (int s = 0; s < storeys; ++s) {
            const int pairs = storeys - s;
            const float first = -2.0f * float(pairs - 1);  // apexes 4 apart, centred
            for (int p = 0; p < pairs; ++p) {
                const float apex = first + 4.0f * float(p);
                b.add("f_Plank", {apex - acrossToCentre, base + upToCentre, z}, Vec3(0, 0, 90 - 15),
                      colours[s]);
                b.add("f_Plank", {apex + acrossToCentre, base + upToCentre, z}, Vec3(0, 0, 90 + 15),
                      colours[s]);
            }
            if (s + 1 == storeys) break;
            for (int p = 0; p + 1 < pairs; ++p)
                b.add("f_Plank", {first + 4.0f * float(p) + 2, base + top + 0.25f, z}, 0, "a_Wood");
            base += top + 0.5f;
        }
    }
    return b;
}

// Level 17: a corbelled stone bridge over a gap: from each side courses of d_LargeRectangle step one unit
// further out, until a keystone joins them, under a flat deck.
LevelBuilder corbelBridge() {
    LevelBuilder b("Level17");
    const float gap = 7;  // half the opening at the ground
    const int courses = 7;
    for (float z : {-1.0f, 1.0f}) {
        for (int k = 0; k <= courses; ++k) {
            const float y = 0.5f + float(k);
            const char* m = k % 3 == 2 ? "c_Brick" : "b_Stone";
            const float inner =
                k < courses ? gap - float(k) : 2;  // the top course leaves room for the keystone
            for (float side : {-1.0f, 1.0f})
                for (int i = 0; i < 3; ++i)
                    b.add("d_LargeRectangle", {side * (inner + 2 + 4.0f * float(i)), y, z}, 0, m);
        }
        b.add("d_LargeRectangle", {0, 0.5f + float(courses), z}, 0, "g_Gold");  // the keystone
    }
    // Bollards along the deck.
    for (int i = -5; i <= 5; ++i) b.add("h_Cube", {2.0f * float(i), 1.5f + float(courses), 0}, 0, "e_Metal");
    return b;
}

// Level 18: a stadium: a ring of stands in 32 sections, four tiers rising outwards, floodlight masts on the
// back tier and a ball on the pitch.
LevelBuilder stadium() {
    LevelBuilder b("Level18");
    const int sections = 32, tiers = 4;
    const float inner = 22;  // radius of the first tier's centre line
    for (int s = 0; s < sections; ++s) {
        const float angle = 2 * kPi * float(s) / float(sections);
        const Vec3 out{std::cos(angle), 0, std::sin(angle)};
        const float yaw = 90 - angle * kRadToDeg;  // the slab's length along the ring
        for (int t = 0; t < tiers; ++t)
            for (int k = 0; k <= t; ++k) {
                const char* m = k == t ? (s % 2 ? "h_Plastic" : "g_Gold") : "b_Stone";
                b.add("d_LargeRectangle", out * (inner + 2.0f * float(t)) + Vec3(0, 0.5f + float(k), 0), yaw,
                      m);
            }
        if (s % 8 == 4) {
            const Vec3 foot = out * (inner + 2.0f * float(tiers - 1)) + Vec3(0, float(tiers), 0);
            b.add("b_LongRectangle", foot + Vec3(0, 2, 0), yaw, "e_Metal");
            b.add("h_Cube", foot + Vec3(0, 4.5f, 0), yaw, "g_Gold");
        }
    }
    b.add("e_Ball", {0, 0.5f, 0}, 0, "h_Plastic");
    return b;
}

// A log cabin of planks: walls of f_Plank crossing at the corners, half a unit a course, a plank roof and a
// chimney; every piece wood, so that fire climbs it.
void logCabin(LevelBuilder& b, Vec3 at, int courses, bool turned) {
    for (int k = 0; k < courses; ++k) {
        const float y = 0.25f + 0.5f * float(k);
        const bool alongX = (k % 2 == 0) != turned;
        for (float o : {-1.5f, 1.5f}) {
            if (alongX)
                b.add("f_Plank", at + Vec3(0, y, o), 0, "a_Wood");
            else
                b.add("f_Plank", at + Vec3(o, y, 0), 90, "a_Wood");
        }
    }
    const float top = 0.5f * float(courses);
    const bool lastAlongX = ((courses - 1) % 2 == 0) != turned;
    for (float o : {-0.5f, 0.5f}) {  // the roof, across the top course, between its two planks
        if (lastAlongX)
            b.add("f_Plank", at + Vec3(o, top + 0.25f, 0), 90, "a_Wood");
        else
            b.add("f_Plank", at + Vec3(0, top + 0.25f, o), 0, "a_Wood");
    }
    for (float o : {-1.5f, 1.5f}) {
        if (lastAlongX)
            b.add("f_Plank", at + Vec3(o, top + 0.25f, 0), 90, "a_Wood");
        else
            b.add("f_Plank", at + Vec3(0, top + 0.25f, o), 0, "a_Wood");
    }
    b.add("h_Cube", at + Vec3(1.5f, top + 1, 1.5f), 0, "c_Brick");
}

// Level 19: a wooden village to burn: log cabins close together round a wooden watchtower, all of wood.
LevelBuilder woodenVillage() {
    LevelBuilder b("Level19");
    int n = 0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            if (i == 0 && j == 0) continue;
            if (std::abs(i) == 2 && std::abs(j) == 2) continue;
            logCabin(b, {6.0f * float(i), 0, 6.0f * float(j)}, 8 + (n * 5) % 5, n % 2 == 1);
            ++n;
        }
    logCabin(b, {0, 0, 0}, 30, false);  // the watchtower
    return b;
}

// Level 20: a spiral of big dominoes (d_LargeRectangle on end) that runs outwards from the middle to a Jenga
// tower; one push on the first fells them all.
LevelBuilder bigDominoes() {
    LevelBuilder b("Level20");
    const char* colours[] = {"g_Gold", "d_Ice", "e_Metal", "d_Ice", "g_Gold", "e_Metal"};
    const float turnGap = 5, step = 2.4f, r0 = 8;
    const float grow = turnGap / (2 * kPi);
    float theta = 0, r = r0;
    int i = 0;
    while (r < 20) {
        const Vec3 centre{r * std::cos(theta), 2, r * std::sin(theta)};
        const Vec3 tangent{grow * std::cos(theta) - r * std::sin(theta), 0,
                           grow * std::sin(theta) + r * std::cos(theta)};
        // On end (long axis up), its 1-unit thickness along the path.
        const float yaw = std::atan2(-tangent.z, tangent.x) * kRadToDeg;
        b.add("d_LargeRectangle", centre, standingPlank(yaw), colours[(i / 10) % 6]);
        theta += step / std::sqrt(r * r + grow * grow);
        r = r0 + grow * theta;
        ++i;
    }
    // The last domino falls on a Jenga tower.
    const Vec3 next{r * std::cos(theta), 0, r * std::sin(theta)};
    const Vec3 ahead = glm::normalize(
        Vec3(grow * std::cos(theta) - r * std::sin(theta), 0, grow * std::sin(theta) + r * std::cos(theta)));
    const Vec3 tower = next + ahead * 1.5f;
    jenga(b, tower.x, tower.z, 12, {4, 9}, true);
    return b;
}

// Level 21: a square pyramid of balls, each layer in the hollows of the one below, on a pen of slabs that
// holds the bottom layer.
LevelBuilder ballPyramid() {
    LevelBuilder b("Level21");
    const int base = 10;
    pen(b, base, 0, 3, "b_Stone");
    const char* colours[] = {"h_Plastic", "g_Gold",  "c_Brick",   "h_Plastic", "e_Metal",
                             "g_Gold",    "c_Brick", "h_Plastic", "e_Metal",   "g_Gold"};
    const float rise = std::sqrt(0.5f);
    for (int k = 0; k < base; ++k) {
        const int n = base - k;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                b.add("e_Ball",
                      {float(i) - float(n - 1) / 2, 0.5f + rise * float(k), float(j) - float(n - 1) / 2}, 0,
                      colours[k]);
    }
    return b;
}

// Level 22: a tower of pinwheel rings in bands of stone, brick, wood, metal and gold, with a slippery crown
// of ice.
LevelBuilder mixedTower() {
    LevelBuilder b("Level22");
    const char* bands[] = {"b_Stone", "c_Brick", "a_Wood", "e_Metal", "g_Gold", "d_Ice"};
    const int perBand = 5;
    const int layers = perBand * 6;
    for (int k = 0; k < layers; ++k) pinwheelRing(b, {0, 0.5f + float(k), 0}, k % 2 == 1, bands[k / perBand]);
    const float top = float(layers);
    b.add("g_BigCarre", {0, top + 0.5f, 0}, 0, "d_Ice");
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) b.add("h_Cube", {x, top + 1.5f, z}, 0, "d_Ice");
    b.add("g_BigCarre", {0, top + 2.5f, 0}, 0, "d_Ice");
    b.add("a_Rectangle", {0, top + 4.5f, 0}, 0, "d_Ice");
    return b;
}

// One course of a wall one unit thick along x from -half to half at depth z: d_LargeRectangle (4 long, 2
// deep) in running bond, the offset courses closed with pairs of bricks.
void slabCourse(LevelBuilder& b, float half, float y, float z, bool offset, const char* m) {
    float x = -half;
    if (offset) {
        for (float dz : {-0.5f, 0.5f}) b.add("c_ShortRectangle", {x + 1, y, z + dz}, 90, m);
        x += 2;
    }
    while (x + 4 <= half + 1e-4f) {
        b.add("d_LargeRectangle", {x + 2, y, z}, 0, m);
        x += 4;
    }
    if (x + 2 <= half + 1e-4f)
        for (float dz : {-0.5f, 0.5f}) b.add("c_ShortRectangle", {x + 1, y, z + dz}, 90, m);
}

// Level 23: a dam wall of slabs, thick at its foot, holding back a reservoir of blue balls in a basin.
LevelBuilder dam() {
    LevelBuilder b("Level23");
    const float half = 14;
    for (int k = 0; k < 8; ++k) {
        const float y = 0.5f + float(k);
        const char* m = k == 7 ? "c_Brick" : "b_Stone";
        slabCourse(b, half, y, -1, k % 2 == 1, m);
        if (k < 4) slabCourse(b, half, y, -3, k % 2 == 0, m);
    }
    // The basin behind it: side walls along z and a back wall, two courses, and two layers of balls.
    const float inside = 10, deep = 8;
    for (int k = 0; k < 2; ++k) {
        const float y = 0.5f + float(k);
        for (float side : {-1.0f, 1.0f})
            for (float z : {2.0f, 6.0f})
                b.add("d_LargeRectangle", {side * (inside + 1), y, z}, 90, "b_Stone");
        for (int i = 0; i < 6; ++i)
            b.add("d_LargeRectangle", {-10.0f + 4.0f * float(i), y, deep + 1}, 0, "b_Stone");
        for (int i = 0; i < int(2 * inside); ++i)
            for (int j = 0; j < int(deep); ++j)
                b.add("e_Ball", {-inside + 0.5f + float(i), y, 0.5f + float(j)}, 0,
                      k ? "d_Ice" : "h_Plastic");
    }
    return b;
}

// Level 24: a wooden fort: a palisade of upright logs, log corner towers, a stone keep, and a stepped ramp of
// planks up to the front wall for the bulldozer.
LevelBuilder fort() {
    LevelBuilder b("Level24");
    const float half = 10;  // the palisade's outer half width
    for (int i = 0; i < 18; ++i) {
        const float along = -half + 1.5f + float(i);
        for (float side : {-1.0f, 1.0f}) {
            b.add("a_Rectangle", {along, 1.5f, side * (half - 0.5f)}, 0, "a_Wood");
            b.add("a_Rectangle", {side * (half - 0.5f), 1.5f, along}, 0, "a_Wood");
        }
    }
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) logCabin(b, {x * (half - 2), 3, z * (half - 2)}, 10, false);
    for (int k = 0; k < 8; ++k) pinwheelRing(b, {0, 0.5f + float(k), 0}, k % 2 == 1, "b_Stone");
    b.add("g_BigCarre", {0, 8.5f, 0}, 0, "c_Brick");
    // The ramp: steps half a unit high and two deep, two planks wide, rising towards the front wall.
    const int steps = 6;
    for (int s = 0; s < steps; ++s)
        for (int row = 0; row < 2; ++row) {
            const float z = -half - 0.5f - 2.0f * float(steps - 1 - s) - float(row);
            for (int k = 0; k <= s; ++k)
                for (float x : {-2.0f, 2.0f}) b.add("f_Plank", {x, 0.25f + 0.5f * float(k), z}, 0, "a_Wood");
        }
    return b;
}

}  // namespace

std::vector<LevelBuilder> builtInLevels() {
    std::vector<LevelBuilder> levels;
    levels.push_back(tower());
    levels.push_back(brickWallLevel());
    levels.push_back(pyramid());
    levels.push_back(bridge());
    levels.push_back(castle());
    levels.push_back(dominoes());
    levels.push_back(ballPen());
    levels.push_back(skyscraper());
    levels.push_back(stoneRing());
    levels.push_back(plankTowers());
    levels.push_back(town());
    levels.push_back(ziggurat());
    levels.push_back(steppedSkyscraper());
    levels.push_back(chimney());
    levels.push_back(jengaTowers());
    levels.push_back(cardHouse());
    levels.push_back(corbelBridge());
    levels.push_back(stadium());
    levels.push_back(woodenVillage());
    levels.push_back(bigDominoes());
    levels.push_back(ballPyramid());
    levels.push_back(mixedTower());
    levels.push_back(dam());
    levels.push_back(fort());
    return levels;
}

}  // namespace rubble::levelgen
