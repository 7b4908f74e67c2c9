// Misuse of meshes, images and textures: an assert each, and the fallback a release build keeps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/Misuse.h"

namespace sb::test {
namespace {

std::vector<MeshVertex> ThreeVertices() { return {MeshVertex{}, MeshVertex{}, MeshVertex{}}; }

const std::vector<Misuse>& RenderMisuses() {
  static const std::vector<Misuse> cases = {
      {"a level of detail without a mesh", "a level of detail without a mesh",
       [] {
         Mesh mesh(ThreeVertices(), {0, 1, 2}, {MeshLod{nullptr, 10.f}});
         return mesh.lods().empty() && mesh.triangleCount() == 1;
       }},
      {"an index past the vertices", "not whole triangles",
       [] {
         return Mesh(ThreeVertices(), {0, 1, 3}).triangleCount() == 0;
       }},
      {"an index count that is not a multiple of 3", "not whole triangles",
       [] {
         return Mesh(ThreeVertices(), {0, 1}).triangleCount() == 0;
       }},
      {"a grid without cells", "AddGrid: needs at least one cell",
       [] {
         MeshBuilder b;
         b.AddGrid(0, 2, [](int, int) { return MeshVertex{}; });
         return b.Build()->vertices().empty();
       }},
      {"a lathe of one point", "AddLathe: needs two profile points",
       [] {
         MeshBuilder b;
         std::vector<LathePoint> one(1);
         b.AddLathe(one, 8);
         return b.Build()->vertices().empty();
       }},
      {"a mesh name the library does not hold", "no mesh of that name",
       [] {
         World w;
         auto& r = w.CreateObject("o").AddComponent<MeshRenderer>();
         r.SetMesh("no such shape");
         return r.mesh() == nullptr;
       }},
      {"an image of negative size", "Image: negative size",
       [] {
         Image image(-2, 3);
         return image.empty() && image.width() == 0;
       }},
      {"an image pixel read outside", "Image::Pixel outside the image",
       [] {
         Image image(2, 2);
         Rgba8 p = image.Pixel(2, 0);
         return p.r == 0 && p.a == 0;
       }},
      {"an image pixel written outside", "Image::SetPixel outside the image",
       [] {
         Image image(1, 1);
         image.SetPixel(-1, 0, {255, 255, 255, 255});
         return image.Pixel(0, 0).r == 0;
       }},
      {"a texture of no size", "Texture: size must be positive",
       [] {
         auto t = Texture::Create({0, 4});
         return t->width() == 1 && t->height() == 4;
       }},
      {"a texture pixel written outside", "Texture: pixel outside the texture",
       [] {
         auto t = Texture::Create({2, 2});
         uint64_t version = t->version();
         t->SetPixel(2, 2, Color{1, 1, 1, 1});
         return t->version() == version;
       }},
      {"a texture given the wrong number of bytes", "SetPixels: expected width * height * bytes-per-pixel bytes",
       [] {
         auto t = Texture::Create({2, 2});
         std::vector<uint8_t> bytes(3, 255);
         t->SetPixels(bytes);
         return t->GetPixel(0, 0).r == 0.f;
       }},
      {"a texture edited once its pixels were freed", "Texture: its pixels were freed after upload",
       [] {
         TextureDef def{2, 2};
         def.keepPixels = false;
         auto t = Texture::Create(def);
         t->Uploaded();
         uint64_t version = t->version();
         t->SetPixel(0, 0, Color{1, 1, 1, 1});
         return t->version() == version;
       }},
      {"a texture resized to nothing", "Texture::Resize: size must be positive",
       [] {
         auto t = Texture::Create({2, 3});
         t->Resize(0, 5);
         return t->width() == 2 && t->height() == 3;
       }},
  };
  return cases;
}

TEST(RenderMisuse, AssertsOnceAndFallsBack) { ExpectEachAssertsOnceAndFallsBack(RenderMisuses()); }

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(RenderMisuseDeathTest, StopsADebugBuildWithItsMessage) { ExpectEachStopsADebugBuild(RenderMisuses()); }
#endif

}  // namespace
}  // namespace sb::test
