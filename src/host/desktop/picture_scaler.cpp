#include "host/desktop/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/desktop/pixel_streaming.h"

namespace {

constexpr int kFullWeight = 256;
constexpr int kLanes = 4;  // pixels to a store

typedef uint32_t Pixels __attribute__((vector_size(16)));
typedef uint16_t Channels __attribute__((vector_size(16)));

// Output positions 0..outputs-1 over the source enlarged by factor, sampled at
// pixel centres as a linear filter samples a texture.
std::vector<ScaleTap> MakeTaps(int outputs, int sources, int factor) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(outputs, 0)));
  if (sources <= 0) return taps;
  const int enlarged = sources * factor;
  for (int o = 0; o < outputs; ++o) {
    const double u = (o + 0.5) * enlarged / outputs - 0.5;
    const double below = std::floor(u);
    const int i0 = std::clamp(static_cast<int>(below), 0, enlarged - 1);
    const int i1 = std::clamp(static_cast<int>(below) + 1, 0, enlarged - 1);
    ScaleTap& tap = taps[o];
    tap.first = static_cast<uint16_t>(i0 / factor);
    tap.second = static_cast<uint16_t>(i1 / factor);
    if (tap.first != tap.second) {
      tap.weight = static_cast<uint16_t>(std::lround((u - below) * kFullWeight));
    }
    if (tap.weight == kFullWeight) tap.first = tap.second;
    if (tap.weight == kFullWeight || tap.first == tap.second) tap.weight = 0;
  }
  return taps;
}

std::vector<ScaleSpan> JoinIntoSpans(const std::vector<ScaleTap>& columns) {
  std::vector<ScaleSpan> spans;
  for (const ScaleTap& tap : columns) {
    const bool extends = !spans.empty() && tap.weight == 0 && spans.back().weight == 0 &&
                         spans.back().first == tap.first;
    if (extends) {
      spans.back().count += 1;
    } else {
      spans.push_back(ScaleSpan{tap.first, tap.second, tap.weight, 1});
    }
  }
  return spans;
}

// How often every source column is repeated when the spans are all plain
// copies of one length, each column once (0 when they are not).
int RepeatOf(const std::vector<ScaleSpan>& spans, int sourceWidth) {
  if (spans.empty() || static_cast<int>(spans.size()) != sourceWidth) return 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].weight != 0 || spans[i].first != i || spans[i].count != spans[0].count) return 0;
  }
  return spans[0].count;
}

template <typename To, typename From>
To Reinterpret(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// How much of the first and of the second pixel a blend takes, in every lane.
struct Weights {
  Channels keep;
  Channels take;
};

Weights WeightsOf(uint16_t weight) {
  return Weights{Channels{} + static_cast<uint16_t>(kFullWeight - weight), Channels{} + weight};
}

// Four pairs of pixels at once, each of their bytes in a 16-bit lane of its own.
Pixels Blend(Pixels a, Pixels b, const Weights& weights) {
  const Channels low = Channels{} + uint16_t{0x00FF};
  const Channels ca = Reinterpret<Channels>(a);
  const Channels cb = Reinterpret<Channels>(b);
  const Channels even = ((ca & low) * weights.keep + (cb & low) * weights.take) >> 8;
  const Channels odd = ((ca >> 8) * weights.keep + (cb >> 8) * weights.take) & ~low;
  return Reinterpret<Pixels>(even | odd);
}

uint32_t Blend(uint32_t a, uint32_t b, uint16_t weight) {
  return Blend(Pixels{} + a, Pixels{} + b, WeightsOf(weight))[0];
}

Pixels Load(const uint32_t* from) {
  Pixels pixels;
  std::memcpy(&pixels, from, sizeof pixels);
  return pixels;
}

void Store(uint32_t* to, Pixels pixels) { std::memcpy(to, &pixels, sizeof pixels); }

// A line whose every pixel is repeated a whole number of times across: four
// source pixels make whole stores, without looking up spans.
void RepeatTwice(const uint32_t* from, int count, uint32_t* to) {
  int x = 0;
  for (; x + kLanes <= count; x += kLanes, to += 2 * kLanes) {
    const Pixels four = Load(from + x);
    Store(to, __builtin_shufflevector(four, four, 0, 0, 1, 1));
    Store(to + kLanes, __builtin_shufflevector(four, four, 2, 2, 3, 3));
  }
  for (; x < count; ++x, to += 2) to[0] = to[1] = from[x];
}

void RepeatThrice(const uint32_t* from, int count, uint32_t* to) {
  int x = 0;
  for (; x + kLanes <= count; x += kLanes, to += 3 * kLanes) {
    const Pixels four = Load(from + x);
    Store(to, __builtin_shufflevector(four, four, 0, 0, 0, 1));
    Store(to + kLanes, __builtin_shufflevector(four, four, 1, 1, 2, 2));
    Store(to + 2 * kLanes, __builtin_shufflevector(four, four, 2, 3, 3, 3));
  }
  for (; x < count; ++x, to += 3) to[0] = to[1] = to[2] = from[x];
}

// Stores may spill past a run as in ScaleAcross below.
void Repeat(const uint32_t* from, int count, int times, uint32_t* to) {
  for (int x = 0; x < count; ++x, to += times) {
    const Pixels copies = Pixels{} + from[x];
    for (int i = 0; i < times; i += kLanes) Store(to + i, copies);
  }
}

// Any other line: runs of copies and single blends. A run is stored four
// pixels at a time and may spill up to three pixels past its end; the next
// span overwrites them, and the line has room for the last one's.
void ScaleAcross(const uint32_t* from, const std::vector<ScaleSpan>& spans, uint32_t* to) {
  for (const ScaleSpan& span : spans) {
    if (span.weight != 0) {
      *to++ = Blend(from[span.first], from[span.second], span.weight);
      continue;
    }
    const Pixels copies = Pixels{} + from[span.first];
    for (int x = 0; x < span.count; x += kLanes) Store(to + x, copies);
    to += span.count;
  }
}

// One line of source pixels scaled across into to (room for the spill of the
// last store).
void ScaleLine(const uint32_t* from, const ScaleTables& tables, uint32_t* to) {
  if (tables.repeat == 2) {
    RepeatTwice(from, tables.sourceWidth, to);
  } else if (tables.repeat == 3) {
    RepeatThrice(from, tables.sourceWidth, to);
  } else if (tables.repeat > 0) {
    Repeat(from, tables.sourceWidth, tables.repeat, to);
  } else {
    ScaleAcross(from, tables.spans, to);
  }
}

void BlendLines(const uint32_t* first, const uint32_t* second, size_t count, uint16_t weight,
                uint32_t* to) {
  const Weights weights = WeightsOf(weight);
  const size_t wide = count / kLanes * kLanes;
  size_t x = 0;
  for (; x < wide; x += kLanes) Store(to + x, Blend(Load(first + x), Load(second + x), weights));
  for (; x < count; ++x) to[x] = Blend(Pixels{} + first[x], Pixels{} + second[x], weights)[0];
}

}  // namespace

ScaleTables MakeScaleTables(int sourceWidth, int sourceHeight, int width, int height, int factorX,
                            int factorY) {
  ScaleTables tables;
  tables.sourceWidth = std::max(sourceWidth, 0);
  tables.sourceHeight = std::max(sourceHeight, 0);
  tables.width = std::max(width, 0);
  tables.height = std::max(height, 0);
  tables.columns = MakeTaps(tables.width, tables.sourceWidth, std::max(factorX, 1));
  tables.rows = MakeTaps(tables.height, tables.sourceHeight, std::max(factorY, 1));
  tables.spans = JoinIntoSpans(tables.columns);
  tables.repeat = RepeatOf(tables.spans, tables.sourceWidth);
  return tables;
}

// One source line scaled across, keeping line keep if it is at hand.
const uint32_t* PictureScaler::Line(const uint32_t* source, const ScaleTables& tables, int y,
                                    int keep) {
  for (int i = 0; i < 2; ++i) {
    if (lineOf_[i] == y) return lines_[i].data();
  }
  const int slot = lineOf_[0] == keep ? 1 : 0;
  std::vector<uint32_t>& line = lines_[slot];
  lineOf_[slot] = y;
  line.resize(static_cast<size_t>(tables.width) + kLanes);
  ScaleLine(source + static_cast<size_t>(y) * tables.sourceWidth, tables, line.data());
  return line.data();
}

// An output row between two source lines. Where every column repeats a
// source pixel, blending the source lines first and repeating the blend gives
// the same pixels for a fraction of the work.
const uint32_t* PictureScaler::BlendedRow(const uint32_t* source, const ScaleTables& tables,
                                          const ScaleTap& tap) {
  const size_t width = static_cast<size_t>(tables.width);
  blended_.resize(width + kLanes);
  if (tables.repeat > 0) {
    const size_t sourceWidth = static_cast<size_t>(tables.sourceWidth);
    sourceBlend_.resize(sourceWidth);
    BlendLines(source + tap.first * sourceWidth, source + tap.second * sourceWidth, sourceWidth,
               tap.weight, sourceBlend_.data());
    ScaleLine(sourceBlend_.data(), tables, blended_.data());
    return blended_.data();
  }
  const uint32_t* first = Line(source, tables, tap.first, -1);
  const uint32_t* second = Line(source, tables, tap.second, tap.first);
  BlendLines(first, second, width, tap.weight, blended_.data());
  return blended_.data();
}

void PictureScaler::Scale(const uint32_t* source, const ScaleTables& tables, uint32_t* out,
                          int pitch, const uint8_t* changedLines) {
  bands_.clear();
  if (tables.sourceWidth <= 0 || tables.sourceHeight <= 0) return;
  lineOf_[0] = lineOf_[1] = -1;
  const size_t width = static_cast<size_t>(tables.width);
  for (int y = 0; y < tables.height; ++y) {
    const ScaleTap& tap = tables.rows[y];
    if (changedLines != nullptr && !changedLines[tap.first] &&
        (tap.weight == 0 || !changedLines[tap.second])) {
      continue;
    }
    if (!bands_.empty() && bands_.back().first + bands_.back().count == y) {
      bands_.back().count += 1;
    } else {
      bands_.push_back(RowBand{y, 1});
    }
    uint32_t* row = out + static_cast<size_t>(y) * pitch;
    const uint32_t* pixels =
        tap.weight == 0 ? Line(source, tables, tap.first, -1) : BlendedRow(source, tables, tap);
    StreamPixels(row, pixels, width);
  }
  FinishStreaming();
}
