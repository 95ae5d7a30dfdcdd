// The banner file marker by marker: its size, headers and coding, which the decoded
// picture does not show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace {

struct Segment {
  unsigned char marker;
  std::string payload;  // after the two length bytes
};

// The segments from the first after SOI up to and including SOS; empty when the file is
// not a sequence of well-formed segments.
std::vector<Segment> HeaderSegments(const std::string& file) {
  std::vector<Segment> segments;
  if (file.compare(0, 2, "\xFF\xD8") != 0) return {};
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    if (static_cast<unsigned char>(file[at]) != 0xFF) return {};
    unsigned char marker = static_cast<unsigned char>(file[at + 1]);
    std::size_t length = static_cast<unsigned char>(file[at + 2]) << 8 | static_cast<unsigned char>(file[at + 3]);
    if (length < 2 || at + 2 + length > file.size()) return {};
    segments.push_back({marker, file.substr(at + 4, length - 2)});
    if (marker == 0xDA) return segments;
    at += 2 + length;
  }
  return {};
}

int Byte(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s.at(i)); }
int Word(const std::string& s, std::size_t i) { return Byte(s, i) << 8 | Byte(s, i + 1); }

class BannerFile : public testing::Test {
 protected:
  void SetUp() override {
    file_ = support::FileBytes(BANNER_FILE);
    segments_ = HeaderSegments(file_);
    ASSERT_FALSE(segments_.empty()) << BANNER_FILE;
  }
  std::vector<const Segment*> All(unsigned char marker) const {
    std::vector<const Segment*> found;
    for (const Segment& s : segments_)
      if (s.marker == marker) found.push_back(&s);
    return found;
  }
  std::string file_;
  std::vector<Segment> segments_;
};

TEST_F(BannerFile, Is17985BytesEndedByEoi) {
  EXPECT_EQ(file_.size(), 17985u);
  EXPECT_EQ(file_.substr(file_.size() - 2), "\xFF\xD9");
}

TEST_F(BannerFile, OpensWithJfif101At96By96DotsPerInch) {
  const Segment& app0 = segments_.front();
  ASSERT_EQ(app0.marker, 0xE0);
  ASSERT_GE(app0.payload.size(), 14u);
  EXPECT_EQ(app0.payload.substr(0, 5), std::string("JFIF\0", 5));
  EXPECT_EQ(Byte(app0.payload, 5), 1);
  EXPECT_EQ(Byte(app0.payload, 6), 1);
  EXPECT_EQ(Byte(app0.payload, 7), 1) << "density unit: dots per inch";
  EXPECT_EQ(Word(app0.payload, 8), 96);
  EXPECT_EQ(Word(app0.payload, 10), 96);
}

TEST_F(BannerFile, CarriesOneExifBlockWithATiffHeader) {
  std::vector<const Segment*> exif;
  for (const Segment* s : All(0xE1))
    if (s->payload.compare(0, 6, std::string("Exif\0\0", 6)) == 0) exif.push_back(s);
  ASSERT_EQ(exif.size(), 1u);
  std::string tiff = exif[0]->payload.substr(6, 4);
  EXPECT_TRUE(tiff == std::string("II*\0", 4) || tiff == std::string("MM\0*", 4));
}

TEST_F(BannerFile, IsBaseline580By260WithChromaHalvedBothWays) {
  // Any other start-of-frame marker would be progressive, lossless or arithmetic-coded.
  for (int other : {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
    EXPECT_TRUE(All(static_cast<unsigned char>(other)).empty()) << std::hex << other;
  std::vector<const Segment*> frames = All(0xC0);
  ASSERT_EQ(frames.size(), 1u);
  const std::string& sof = frames[0]->payload;
  ASSERT_EQ(sof.size(), 6u + 3 * 3);
  EXPECT_EQ(Byte(sof, 0), 8) << "bits per sample";
  EXPECT_EQ(Word(sof, 1), 260);
  EXPECT_EQ(Word(sof, 3), 580);
  EXPECT_EQ(Byte(sof, 5), 3) << "components";
  // Sampling factors, horizontal in the high nibble: 2x2 for luma, 1x1 for both chroma.
  EXPECT_EQ(Byte(sof, 6 + 1), 0x22);
  EXPECT_EQ(Byte(sof, 9 + 1), 0x11);
  EXPECT_EQ(Byte(sof, 12 + 1), 0x11);
}

}  // namespace
