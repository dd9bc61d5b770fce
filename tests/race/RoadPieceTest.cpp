// The road-piece pool and the generated piece templates as the track builder places them.
#include <map>
#include <set>

#include "TrackFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/ResourceMgr.h"
#include "race/track/GridBuffer.h"
#include "race/track/RoadItem.h"

namespace {

// Lays generated road pieces through the pool and the list builder, then measures their colliders,
// meshes and materials in world space against the grids they were placed for. A test makes a
// GridBuffer, hands it to a builder, numbers its grids and builds; each grid then holds its piece
// in roadTrans. The pool outlives a single build, so loops call HideAll before each round to make
// earlier pieces available again. The finish and the ground plane are placed without a list build
// and measured the same way.
const char* const kRoadTemplates[] = {"lu01", "lu02",   "lu02_r", "lu03",   "lu03_r", "lu04",  "lu04_r",
                                      "lu05", "lu05_r", "lu06",   "lu06_r", "lu07",   "lu07_r"};

TEST_F(TrackTest, ThePoolStartsWithEveryPreloadedPieceHiddenUnderMapRoot) {
    GridBuffer pool;
    eng::GameObject* root = pool.GetMapRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "MapRoot");
    // An unmoved, unrotated root keeps the positions given to its children in line with world
    // space, which the rectangle checks of the later tests compare against.
    EXPECT_EQ(root->GetTransform().Position(), glm::vec3(0));
    EXPECT_EQ(root->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));

    // Expected counts come from the preload table and found counts from the pieces' own RoadItem,
    // so comparing the maps catches a missing type, a surplus type and a wrong count alike.
    std::map<std::string, int> expected, found;
    for (const auto& [type, count] : GridBuffer::PreLoadDict()) expected[type] = count;
    EXPECT_EQ(expected.size(), 14u);
    for (const auto& ref : pool.DataList()) {
        eng::GameObject* piece = ref.Get();
        ASSERT_NE(piece, nullptr);
        auto* item = piece->GetComponent<RoadItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(piece->Name(), item->type);
        EXPECT_FALSE(piece->ActiveSelf());
        EXPECT_EQ(piece->Parent(), root);
        ++found[item->type];
    }
    EXPECT_EQ(found, expected);
    EXPECT_EQ(pool.DataList().size(), 79u);
}

// Five requests leave the pool at 79 and the sixth takes it to 80, so the preload holds exactly
// five pieces of lu03.
TEST_F(TrackTest, ThePoolHandsOutHiddenPiecesFirstAndGrowsWhenATemplateRunsOut) {
    GridBuffer pool;
    std::set<eng::GameObject*> taken;
    for (int i = 0; i < 5; ++i) {
        eng::GameObject* p = pool.GetRoad("lu03");
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->ActiveSelf());
        taken.insert(p);
    }
    // A set drops duplicates, so a size of five proves that no piece was handed out twice while
    // still in use.
    EXPECT_EQ(taken.size(), 5u);
    EXPECT_EQ(pool.DataList().size(), 79u);
    eng::GameObject* extra = pool.GetRoad("lu03");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(taken.count(extra), 0u);
    EXPECT_EQ(pool.DataList().size(), 80u);
    EXPECT_EQ(extra->Parent(), pool.GetMapRoot());

    // A laid piece carries its grid's number as its name, and recycling searches by that name. It
    // must also restore the template name, since "12" says nothing about which template the hidden
    // piece belongs to.
    extra->SetName("12");
    pool.RecycleRoadByName("12");
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_EQ(extra->Name(), "lu03");
    EXPECT_EQ(pool.GetRoad("lu03"), extra);  // the hidden one again, no new piece
    EXPECT_EQ(pool.DataList().size(), 80u);
    pool.RecycleRoadByName("no such piece");  // nothing happens

    pool.HideAll();
    for (const auto& ref : pool.DataList()) EXPECT_FALSE(ref->ActiveSelf());
}

TEST_F(TrackTest, AMissingTemplateIsLoggedAndGivesNoPiece) {
    GridBuffer pool;
    eng::LogCapture log;
    EXPECT_EQ(pool.GetRoad("lu99"), nullptr);
    EXPECT_EQ(pool.GetRoad("lu99"), nullptr);
    // Two requests give two log entries: a failed lookup is reported each time, and neither adds
    // an empty entry to the pool.
    EXPECT_EQ(log.Count("路块不存在:lu99"), 2u);
    EXPECT_EQ(pool.DataList().size(), 79u);

    // A grid of that template is laid out and measured without a piece.
    ListBuilder builder(&pool);
    auto grid = Grid(GridDir::Forward, 30, 10);
    grid->name = "lu99";
    builder.Build(Numbered({grid}));
    EXPECT_FALSE(grid->roadTrans);
    EXPECT_EQ(grid->_position, glm::vec3(0));
}

// Compares the world box of each template with the rectangle of its grid, then checks that the
// child colliders lie inside that rectangle, stand on its surface and touch the outer edge.
TEST_F(TrackTest, EveryRoadPieceCoversItsGridWithItsObstaclesOnTheOuterEdge) {
    GridBuffer pool;
    ListBuilder builder(&pool);
    const int road = MapCreator::RoadLayer();
    for (const char* name : kRoadTemplates) {
        // Each template is modelled for the direction of the grids that use it.
        const GridDir dir = std::string(name).size() > 4 ? GridDir::Right : GridDir::Forward;
        {
            SCOPED_TRACE(name);
            // Frees the two pieces the previous template's round left active.
            pool.HideAll();
            // The piece under test is the second grid, laid after a plain one so that it stands
            // away from the origin.
            auto first = Grid(GridDir::Forward, 36, 14);
            auto grid = Grid(dir, 42, 9);
            grid->name = name;
            builder.Build(Numbered({first, grid}));
            eng::GameObject* piece = grid->roadTrans.Get();
            ASSERT_NE(piece, nullptr);
            // Numbering starts at 1, so the second grid's piece is named "2"; its template is
            // still known from RoadItem::type.
            EXPECT_EQ(piece->Name(), "2");
            EXPECT_EQ(piece->Layer(), road);
            EXPECT_EQ(piece->GetComponent<RoadItem>()->type, name);

            // The collider on the piece itself is the floor. The search through the children below
            // returns it too, which is why the loop has to skip it.
            auto* floor = piece->GetComponent<eng::BoxCollider>();
            ASSERT_NE(floor, nullptr);
            const Rect want = RectOf(*grid), got = WorldBox(*floor);
            EXPECT_TRUE(Near(got.x0, want.x0) && Near(got.x1, want.x1) && Near(got.z0, want.z0) &&
                        Near(got.z1, want.z1))
                << got.x0 << ".." << got.x1 << " x " << got.z0 << ".." << got.z1;
            EXPECT_TRUE(Near(got.y1, 0));  // the driving surface at the grid's height

            int obstacles = 0;
            for (eng::BoxCollider* c : piece->GetComponentsInChildren<eng::BoxCollider>(true)) {
                if (c == floor) continue;
                ++obstacles;
                eng::GameObject* o = c->Owner();
                EXPECT_EQ(o->Layer(), 2) << o->Name();
                // Laid pieces are named by number, so an obstacle with a numeric name could be
                // mistaken for a grid.
                EXPECT_FALSE(IsNumber(o->Name())) << o->Name();
                const Rect b = WorldBox(*c);
                EXPECT_TRUE(b.x0 >= want.x0 - 1e-3f && b.x1 <= want.x1 + 1e-3f && b.z0 >= want.z0 - 1e-3f &&
                            b.z1 <= want.z1 + 1e-3f)
                    << o->Name();
                EXPECT_TRUE(Near(b.y0, 0)) << o->Name();
                // The edge a turn never leaves by: left (+X) of a Forward grid, right (+Z) of a
                // Right grid.
                if (dir == GridDir::Forward)
                    EXPECT_TRUE(Near(b.x1, want.x1)) << o->Name();
                else
                    EXPECT_TRUE(Near(b.z1, want.z1)) << o->Name();
            }
            // Without this count, a template that lost its obstacles would pass the loop above
            // with nothing checked. Only lu01 is plain.
            EXPECT_EQ(obstacles > 0, std::string(name) != "lu01");
        }
    }
}

// Stretched pieces must not stretch the picture, and neighbours must continue it without a seam,
// so the expected coordinates depend on world position alone.
TEST_F(TrackTest, TheRoadTextureIsLaidInWorldSpaceOneRepeatPerTwelveUnits) {
    // A picture of the name the track asks for, over the packaged assets.
    struct Overlay : eng::ResourceStore {
        eng::FileStore files{eng::Resources::DefaultAssetRoot()};
        std::optional<std::string> Read(const std::string& path, const std::string& ext) const override {
            if (path == "Texture/Road/road_test" && ext == ".png") {
                // The explicit length of 24 is needed because the literal contains zero bytes;
                // built from the pointer alone, the string would end at the first of them.
                std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04", 24);
                return b + std::string(5, '\0');
            }
            // Other names fall through to the packaged assets, so the templates still load and
            // road_missing stays missing.
            return files.Read(path, ext);
        }
    };
    // Set before the pool and builder exist, so that what they load is read through the overlay.
    eng::Resources::SetStore(std::make_shared<Overlay>());
    GridBuffer pool;
    ListBuilder builder(&pool);
    auto a = Grid(GridDir::Forward, 30, 14);
    auto b = Grid(GridDir::Right, 42, 10, 3);
    auto c = Grid(GridDir::Forward, 27, 11, 4);
    auto d = Grid(GridDir::Forward, 20, 13, 4);
    d->RoadTexture = "road_missing";
    builder.Build(Numbered({a, b, c}), "road_test");
    for (const auto& g : {a, b, c}) {
        eng::GameObject* piece = g->roadTrans.Get();
        ASSERT_NE(piece, nullptr);
        // Local X takes scaleZ and local Z takes scaleX. The texture scale below uses the same
        // pair, so the number of repeats grows with the piece.
        EXPECT_EQ(piece->GetTransform().LocalScale(), glm::vec3(g->scaleZ, 1, g->scaleX));
        const glm::mat4 world = piece->GetTransform().LocalToWorld();
        for (eng::MeshRenderer* r : piece->GetComponentsInChildren<eng::MeshRenderer>(true)) {
            const eng::Material& m = r->SharedMaterial();
            EXPECT_EQ(m.GetTexture("_MainTex"), "Texture/Road/road_test");
            EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(g->scaleZ, g->scaleX));
            // Child renderers share the texture and its scale, but the world mapping is checked on
            // the road's own mesh only.
            if (r->Owner() != piece) continue;
            // Every top vertex shows the texture at (-z / 12, x / 12), whole repeats aside.
            const eng::Mesh& mesh = *r->GetMesh();
            for (size_t i = 0; i < mesh.vertices.size(); ++i) {
                // Skips side and bottom faces, whose normals do not point up.
                if (mesh.normals[i].y < 0.5f) continue;
                const glm::vec3 w = glm::vec3(world * glm::vec4(mesh.vertices[i], 1));
                const glm::vec2 uv = mesh.uv[i] * m.mainTextureScale + m.mainTextureOffset;
                // For example, a vertex at x = -6, z = -18 wants (1.5, -0.5).
                const glm::vec2 want(-w.z / 12, w.x / 12);
                for (int k = 0; k < 2; ++k) {
                    const float diff = uv[k] - want[k];
                    // A repeating texture looks the same one whole repeat further on: 0.75 and
                    // -0.25 differ by 1 and match, while a difference of 0.5 fails.
                    EXPECT_TRUE(Near(diff, std::round(diff))) << "grid " << g->index << " uv " << k;
                }
            }
        }
    }
    // The offset itself: the remainders keep the sign of the cursor.
    const glm::vec2 off = b->roadTrans->GetComponent<eng::MeshRenderer>()->SharedMaterial().mainTextureOffset;
    EXPECT_FLOAT_EQ(off.x, std::fmod(-b->_position.z, 12.0f) / 12);
    // std::fmod keeps the sign of its first argument: an x of -14 leaves -2, not 10, and so gives
    // -1/6 before scaleX is subtracted.
    EXPECT_FLOAT_EQ(off.y, std::fmod(b->_position.x, 12.0f) / 12 - b->scaleX);

    // A grid's own texture wins over the track's; a missing one is logged and leaves none.
    eng::LogCapture log;
    builder.Build(Numbered({d}), "road_test");
    EXPECT_EQ(log.Count("贴图不存在:road_missing"), 1u);
    // The texture stays empty although road_test was passed to the build, so a missing own texture
    // does not fall back to the track's.
    EXPECT_EQ(d->roadTrans->GetComponent<eng::MeshRenderer>()->SharedMaterial().mainTexture, "");
}

TEST_F(TrackTest, TheFinishFloorFollowsTheLastGridAndPointsBackAlongTheRoad) {
    GridBuffer pool;
    for (GridDir dir : {GridDir::Forward, GridDir::Right}) {
        SCOPED_TRACE(dir == GridDir::Forward ? "forward" : "right");
        pool.HideAll();
        StageMapCreator stage(&pool);
        auto last = Grid(dir, 50, 12);
        // A lift height other than zero shows that the finish takes its height from the last grid,
        // which the last check of the loop reads back.
        last->liftHeight = 3;
        auto final = StageMapCreator::CreateFinalGrid(last.get());
        EXPECT_EQ(final->dir, dir);
        eng::GameObject* piece = pool.GetRoad("zhongdian");
        ASSERT_NE(piece, nullptr);
        // The cursor stands at the last grid's position (here the origin) when the finish is placed.
        stage.PlaceFinish(piece, *final, *last, 0);
        // The stage track tests find the finish by casting down against layer 10.
        EXPECT_EQ(piece->Layer(), 10);
        auto* line = piece->GetComponent<eng::BoxCollider>();
        ASSERT_NE(line, nullptr);
        // Equal sums of opposite edges mean equal middles. A grid 12 wide from X -12 to 0 has the
        // sum -12, and so has a finish 20 wide from -16 to 4.
        const Rect r = WorldBox(*line), g = RectOf(*last);
        const glm::vec3 fwd = piece->GetTransform().Forward();
        if (dir == GridDir::Forward) {
            // 20 wide around the grid's middle, 20 long beyond its far end (-Z).
            EXPECT_TRUE(Near(r.x0 + r.x1, g.x0 + g.x1) && Near(r.Width(), 20));
            EXPECT_TRUE(Near(r.z1, g.z0) && Near(r.Depth(), 20));
            EXPECT_TRUE(Near(fwd.z, 1)) << fwd.x << "," << fwd.z;  // the car runs on along -forward
        } else {
            EXPECT_TRUE(Near(r.z0 + r.z1, g.z0 + g.z1) && Near(r.Depth(), 20));
            // A Right grid runs towards -X, so its far end is x0 and the finish must begin there
            // with its x1.
            EXPECT_TRUE(Near(r.x1, g.x0) && Near(r.Width(), 20));
            EXPECT_TRUE(Near(fwd.x, 1)) << fwd.x << "," << fwd.z;
        }
        EXPECT_TRUE(Near(r.y1, 3));  // the last grid's lift height
    }
}

TEST_F(TrackTest, TheGroundPlaneIsAFlatBoxAroundItsOrigin) {
    eng::GameObject* plane = ResourceMgr::LoadRoad("SceneBottom", true);
    ASSERT_NE(plane, nullptr);
    auto* c = plane->GetComponent<eng::BoxCollider>();
    ASSERT_NE(c, nullptr);
    // A scale of 120 has to give edges at -60 and 60, which holds only if the unscaled box is one
    // unit wide and centred on its origin.
    plane->GetTransform().SetLocalScale(glm::vec3(120, 0.1f, 120));
    const Rect r = WorldBox(*c);
    EXPECT_TRUE(Near(r.x0, -60) && Near(r.x1, 60) && Near(r.z0, -60) && Near(r.z1, 60));
    EXPECT_NE(plane->GetComponent<eng::MeshRenderer>(), nullptr);
}

}  // namespace
