#pragma once
// The smaller levels of a texture, made on the CPU. A software GL driver makes mipmaps by
// compiling a blit program on first use (tens of milliseconds at start-up); averaging here costs
// a few milliseconds and gives the same pixels within a unit of rounding.
//
//   RgbaImage level = image;
//   while (level.width > 1 || level.height > 1) {
//       level = HalvedImage(level);
//       upload(level);                      // mip level 1, 2, ...
//   }

#include "platform/resources/RgbaImage.h"

namespace Platform {

// The next mipmap level of image: max(1, width / 2) x max(1, height / 2) pixels (GL's rule,
// rounding down), each the bilinear sample of image at that pixel's centre, as a linear-filtered
// blit to the smaller size would make it. For even sizes that is the average of each 2 x 2 block.
// An empty image gives an empty one.
RgbaImage HalvedImage(const RgbaImage& image);

}  // namespace Platform
