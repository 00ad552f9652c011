// The user's pictures from file to the power-of-two picture a texture is made
// of: a 6000 × 4000 photo (decoded by libjpeg at 1/4 scale, then resampled to
// 1024 × 1024), a 12000 × 8000 one (at 1/8) and a 4000 × 3000 PNG, beside a plain libpng decode of the same
// PNG (its simplified API, to 8-bit RGB) as the floor our decoder is measured
// against. The resampling is also timed alone. The files are made at start, with deterministic content, in a
// temporary folder. No window or GL is needed:
//   build-bench/bench/layerfold_user_picture_bench [benchmark options]
// The JPEG's path is printed, so that djpeg can be timed on the same file.
#include "images/jpeg_decoder.h"
#include "images/picture_scale.h"
#include "images/png_decoder.h"
#include "images/user_picture.h"
#include "platform/heap_settings.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string jpegPath;
std::string bigJpegPath;
std::string pngPath;

// Smooth gradients with some detail, as in a photo: neither flat nor noise.
// One row, `width` * 3 samples.
void photoRow(int y, int width, int height, std::uint8_t* samples) {
    for (int x = 0; x < width; ++x) {
        const double wave = 40 * std::sin(x * 0.013) * std::cos(y * 0.021);
        *samples++ = static_cast<std::uint8_t>(std::lround(110 + 100.0 * x / width + wave * 0.5));
        *samples++ = static_cast<std::uint8_t>(std::lround(60 + 120.0 * y / height + wave));
        *samples++ = static_cast<std::uint8_t>(((x / 7) ^ (y / 5)) & 0x3F) + 90;
    }
}

std::vector<std::uint8_t> photoSamples(int width, int height) {
    const std::size_t rowSamples = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> samples(rowSamples * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        photoRow(y, width, height, samples.data() + static_cast<std::size_t>(y) * rowSamples);
    }
    return samples;
}

// Row by row, so that a big photo needs no picture-sized buffer to be made.
void writeJpeg(const std::string& path, int width, int height) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(width);
    compressor.image_height = static_cast<JDIMENSION>(height);
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, 90, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        photoRow(static_cast<int>(compressor.next_scanline), width, height, row.data());
        JSAMPROW samples = row.data();
        jpeg_write_scanlines(&compressor, &samples, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::fclose(file);
}

void writePng(const std::string& path, int width, int height) {
    const std::vector<std::uint8_t> samples = photoSamples(width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, samples.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), image.message);
        std::exit(1);
    }
}

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void check(const PictureResult& result, int width, int height, benchmark::State& state) {
    if (!result || result.value()->width != width || result.value()->height != height) {
        const std::string why = result ? "unexpected size" : result.reason().text();
        state.SkipWithError(why.c_str());
    }
}

// The whole way the program takes: read, decode at 1/4 scale, resample.
void BM_JpegFileToPowerOfTwo(benchmark::State& state) {
    for (auto _ : state) {
        check(loadUserPicture(jpegPath, 4096), 1024, 1024, state);
    }
}

// A 96-megapixel photo the same way, decoded at 1/8.
void BM_BigJpegFileToPowerOfTwo(benchmark::State& state) {
    for (auto _ : state) {
        check(loadUserPicture(bigJpegPath, 4096), 1024, 1024, state);
    }
}

// The same file decoded at the DCT scale, without the resampling.
void BM_JpegDecodeAtQuarterScale(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = readFile(jpegPath);
    for (auto _ : state) {
        check(decodeJpegMemory(bytes.data(), bytes.size(), 1024), 1500, 1000, state);
    }
}

// The resampling alone, from the 1/4-scale decode to the texture's size.
void BM_JpegQuarterScaleResample(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = readFile(jpegPath);
    const PictureResult decoded = decodeJpegMemory(bytes.data(), bytes.size(), 1024);
    if (!decoded) {
        state.SkipWithError(decoded.reason().text().c_str());
        return;
    }
    for (auto _ : state) {
        check(scaleToPowerOfTwo(*decoded.value(), 4096), 1024, 1024, state);
    }
}

void BM_PngFileToPowerOfTwo(benchmark::State& state) {
    for (auto _ : state) {
        check(loadUserPicture(pngPath, 4096), 1024, 1024, state);
    }
}

// Our decoder alone, from the file's bytes to the full-size picture.
void BM_PngDecode(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = readFile(pngPath);
        check(decodePng(bytes.data(), bytes.size()), 4000, 3000, state);
    }
}

// libpng's simplified API on the same file, to 8-bit RGB.
void BM_PngPlainLibpng(benchmark::State& state) {
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, pngPath.c_str())) {
            state.SkipWithError(image.message);
            break;
        }
        image.format = PNG_FORMAT_RGB;
        std::unique_ptr<png_byte[]> pixels(new png_byte[PNG_IMAGE_SIZE(image)]);
        if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
            state.SkipWithError(image.message);
            break;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
}

BENCHMARK(BM_JpegFileToPowerOfTwo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BigJpegFileToPowerOfTwo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegDecodeAtQuarterScale)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JpegQuarterScaleResample)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngFileToPowerOfTwo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngPlainLibpng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    keepFreedHeapMemory();
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "layerfold-user-picture-bench";
    std::filesystem::create_directories(folder);
    jpegPath = (folder / "photo-6000x4000.jpg").string();
    bigJpegPath = (folder / "photo-12000x8000.jpg").string();
    pngPath = (folder / "picture-4000x3000.png").string();
    writeJpeg(jpegPath, 6000, 4000);
    writeJpeg(bigJpegPath, 12000, 8000);
    writePng(pngPath, 4000, 3000);
    std::printf("JPEG: %s (%ju bytes)\nBig JPEG: %s (%ju bytes)\nPNG: %s (%ju bytes)\n", jpegPath.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(jpegPath)), bigJpegPath.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(bigJpegPath)), pngPath.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(pngPath)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
