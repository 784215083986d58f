/*
 * Paints a panel off screen into a bitmap that matches a memory context, and can pass that bitmap
 * on to be written as a PNG. A bitmap that cannot be made ends both calls early, as null or false.
 */
#include "panel_snapshot.h"

namespace quillo::display {

using namespace platform::drawing;

std::shared_ptr<Bitmap> renderPanel(DisplayPanel& panel, int32_t width, int32_t height) {
  const std::unique_ptr<DeviceContext> target = DeviceContext::createMemory();
  std::shared_ptr<Bitmap> picture = target->createCompatibleBitmap(width, height);
  if (!picture) return nullptr;
  const std::shared_ptr<Bitmap> previous = target->selectBitmap(picture);
  const Rect bounds{0, 0, width, height};
  // Must come before the paint, while bounds() still holds the earlier size.
  if (panel.bounds().width() != width || panel.bounds().height() != height) panel.resized();
  panel.paint(*target, bounds, bounds);
  // Puts the earlier bitmap back so the picture leaves the context before it is returned.
  target->selectBitmap(previous);
  return picture;
}

bool renderPanelToPng(DisplayPanel& panel, int32_t width, int32_t height, const std::string& path) {
  const std::shared_ptr<Bitmap> picture = renderPanel(panel, width, height);
  return picture && picture->writePng(path);
}

}  // namespace quillo::display
