// Compares the PNG files of the same names in two folders pixel by pixel:
// one line per picture with the number of pixels that differ and their
// bounding box, then the total. A third folder, when given, receives each
// differing picture's map (differing pixels red, the rest grey).
// Exits 1 when a picture is missing, the sizes differ or any pixel
// differs, else 0.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo reports a failed load through the status of a non-null error surface, so the status is
// checked and the failure turned into a null pointer that callers can test.
Surface load(const std::filesystem::path& path) {
  Surface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) s.reset();
  return s;
}

// The stride counts bytes, so the row is found before the cast to 32-bit pixels. The mask drops
// the top byte, which is alpha or unused, so only the colour is compared. Needs a 32-bit surface
// and coordinates inside it.
uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture_diff FOLDER-A FOLDER-B [MAP-FOLDER]\n");
    // Status 2 keeps a wrong call apart from 1, which reports a difference.
    return 2;
  }
  const std::filesystem::path a = argv[1], b = argv[2];
  const std::filesystem::path maps = argc > 3 ? argv[3] : "";
  if (!maps.empty()) std::filesystem::create_directories(maps);
  long total = 0, pixels = 0;
  bool complete = true;
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(a))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
  // A directory iterator gives no fixed order; sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const Surface left = load(a / name), right = load(b / name);
    if (!left || !right) {
      std::printf("%s: missing or unreadable\n", name.c_str());
      // A skipped picture adds nothing to the pixel totals, so this flag is what makes the exit
      // status 1.
      complete = false;
      continue;
    }
    const int w = cairo_image_surface_get_width(left.get());
    const int h = cairo_image_surface_get_height(left.get());
    if (w != cairo_image_surface_get_width(right.get()) ||
        h != cairo_image_surface_get_height(right.get())) {
      std::printf("%s: sizes differ\n", name.c_str());
      complete = false;
      continue;
    }
    Surface map(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h), cairo_surface_destroy);
    // Cairo requires a flush before its pixel memory is accessed directly, and mark_dirty after it
    // was changed, before cairo uses the surface again.
    cairo_surface_flush(map.get());
    auto* mapData = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(map.get()));
    // Bytes per row turned into an index step for 32-bit pixels; it may exceed the width where
    // rows are padded.
    const int mapStride = cairo_image_surface_get_stride(map.get()) / 4;
    long differing = 0;
    // Starting values that the first differing pixel replaces on all four sides. The bounds are
    // inclusive: a lone difference at (7, 3) prints columns 7..7, rows 3..3. They are printed only
    // when something differs.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool same = pixelAt(left.get(), x, y) == pixelAt(right.get(), x, y);
        mapData[y * mapStride + x] = same ? 0x808080 : 0xFF0000;
        if (same) continue;
        ++differing;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    if (differing > 0) {
      std::printf("%s: %ld of %d pixels differ, in columns %d..%d, rows %d..%d\n", name.c_str(),
                  differing, w * h, x0, x1, y0, y1);
      if (!maps.empty()) {
        cairo_surface_mark_dirty(map.get());
        cairo_surface_write_to_png(map.get(), (maps / name).c_str());
      }
    } else {
      std::printf("%s: identical (%d pixels)\n", name.c_str(), w * h);
    }
    total += differing;
    pixels += static_cast<long>(w) * h;
  }
  std::printf("%zu pictures: %ld of %ld pixels differ\n", names.size(), total, pixels);
  // An empty folder A also gives 1, so a comparison of nothing does not count as a match.
  return complete && !names.empty() && total == 0 ? 0 : 1;
}
