// Floors: a chequered marble floor and glazed ceramic tiles with grout.
#include "texture_generators.h"

#include "noise.h"

#include <cmath>

namespace {

// Where a sample falls in a square grid of tiles: which tile, and where inside it.
struct TilePoint {
    int column;
    int row;
    double edgePixels;  // distance to the nearest tile edge
    double localU;      // 0..1 across the tile
    double localV;
};

TilePoint locateOnTiles(double u, double v, int tilesPerSide) {
    const double tu = u * tilesPerSide;
    const double tv = v * tilesPerSide;
    TilePoint point;
    point.column = static_cast<int>(std::floor(tu));
    point.row = static_cast<int>(std::floor(tv));
    point.localU = tu - point.column;
    point.localV = tv - point.row;
    const double tilePixels = static_cast<double>(textureSide) / tilesPerSide;
    point.edgePixels = tilePixels * std::fmin(std::fmin(point.localU, 1.0 - point.localU),
                                              std::fmin(point.localV, 1.0 - point.localV));
    return point;
}

constexpr int marbleTiles = 4;
constexpr std::uint32_t marbleSeed = 5501;
const Color creamMarble{0.91, 0.88, 0.81};
const Color creamVein{0.52, 0.50, 0.50};
const Color greenMarble{0.10, 0.19, 0.17};
const Color greenVein{0.62, 0.72, 0.66};
const Color marbleGrout{0.42, 0.40, 0.37};

// Veins follow a turbulent sine; every tile is cut from another part of the
// block, hence its own phase and direction.
Color marble(double u, double v, const TilePoint& tile, bool dark) {
    const double phase = 2.0 * pi * hashUnit(tile.column, tile.row, marbleSeed);
    const bool turned = hashUnit(tile.column, tile.row, marbleSeed + 1) < 0.5;
    // Built from tile-local coordinates, so the veins break off at each tile edge, while the swirl
    // below runs on across the whole floor.
    const double direction = turned ? tile.localU - 0.6 * tile.localV : tile.localV + 0.5 * tile.localU;
    const double swirl = turbulence(u * 4.0, v * 4.0, 4, 4, 6, marbleSeed + 2);
    const double veinWave = std::sin(direction * 2.0 * pi * 1.3 + 7.0 * swirl + phase);
    // The term is 1 where the sine crosses zero, and the power narrows that to a thin line: |sine|
    // 0.1 leaves 0.48, |sine| 0.5 only 0.008. The higher power further down makes the fine veins
    // thinner still.
    const double vein = std::pow(1.0 - std::fabs(veinWave), 7.0);
    const double fineWave = std::sin(direction * 2.0 * pi * 3.1 + 11.0 * swirl + 2.0 * phase);
    const double fineVein = std::pow(1.0 - std::fabs(fineWave), 18.0);
    const double clouds = fractalNoise(u * 8.0, v * 8.0, 8, 8, 5, marbleSeed + 3);

    const Color base = dark ? greenMarble : creamMarble;
    const Color veinColor = dark ? greenVein : creamVein;
    // Clouds scale the base colour by up to about 35 percent on green but only 6 percent on cream.
    Color stone = base * (1.0 + (dark ? 0.35 : 0.06) * clouds);
    stone = mix(stone, veinColor, 0.75 * vein);
    return mix(stone, veinColor, 0.45 * fineVein);
}

constexpr int ceramicTiles = 8;
constexpr std::uint32_t ceramicSeed = 7703;
const Color ceramicGrout{0.76, 0.73, 0.68};

Color glazeColor(int column, int row) {
    static const Color glazes[] = {
        {0.08, 0.22, 0.58},  // cobalt
        {0.04, 0.46, 0.52},  // teal
        {0.22, 0.66, 0.74},  // turquoise
        {0.60, 0.80, 0.88},  // pale sky
        {0.93, 0.93, 0.88},  // white
        {0.86, 0.56, 0.18},  // ochre accent
    };
    // Running totals, one per glaze, ending at 1.0. A pick of 0.55 passes 0.30 and 0.50 and stops
    // at 0.68, which is turquoise.
    static const double cumulativeWeights[] = {0.30, 0.50, 0.68, 0.82, 0.93, 1.0};
    const double pick = hashUnit(column, row, ceramicSeed);
    int index = 0;
    // Ends without a bounds check because hashUnit stays below 1.0, the last total. A new glaze
    // needs its own total, and the last must remain 1.0.
    while (pick >= cumulativeWeights[index]) {
        ++index;
    }
    return glazes[index];
}

}  // namespace

RgbImage makeChequeredMarbleFloor() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const TilePoint tile = locateOnTiles(u, v, marbleTiles);
        // An even number of tiles per side keeps the colours alternating where two copies of the
        // picture meet.
        const bool dark = (tile.column + tile.row) % 2 == 1;
        Color stone = marble(u, v, tile, dark);
        // Polished edges catch light on the top left, fall into shade below.
        const double rim = 1.0 - smoothstep(1.5, 4.5, tile.edgePixels);
        const bool litSide = tile.localU + tile.localV < 1.0;
        stone = stone * (1.0 + (litSide ? 0.12 : -0.20) * rim);
        const double groutNoise = 1.0 + 0.1 * gradientNoise(u * 64.0, v * 64.0, 64, 64, marbleSeed + 4);
        // Grout is mixed in last and so covers the rim shading: pure grout up to 0.8 pixels from
        // the edge, pure stone from 1.8.
        return mix(marbleGrout * groutNoise, stone, smoothstep(0.8, 1.8, tile.edgePixels));
    });
}

RgbImage makeGlazedTiles() {
    return renderImage(textureSide, textureSide, [](double u, double v) {
        const TilePoint tile = locateOnTiles(u, v, ceramicTiles);
        const Color glaze = glazeColor(tile.column, tile.row);
        // The glaze pools thinner over the rounded tile edges.
        const double pillow = smoothstep(1.5, 7.0, tile.edgePixels);
        const double mottle = fractalNoise(u * 24.0, v * 24.0, 24, 24, 4, ceramicSeed + 1);
        const CellularSample crackle = cellularNoise(u * 40.0, v * 40.0, 40, ceramicSeed + 2);
        // The two distances are equal on the border between two cells, so the difference is 0
        // there and the crack darkest; it is gone once they differ by 0.06.
        const double crack = 1.0 - smoothstep(0.0, 0.06, crackle.secondNearest - crackle.nearest);
        // A diagonal streak, brightest where localU + localV is 0.55.
        const double sheen = std::exp(-std::pow((tile.localU + tile.localV - 0.55) * 3.2, 2.0));

        Color tileColor = glaze * (0.72 + 0.28 * pillow + 0.07 * mottle);
        tileColor = tileColor * (1.0 - 0.12 * crack);
        // The highlight is added after the cracks have darkened the glaze, and pillow fades it out
        // towards the tile edges.
        tileColor = screen(tileColor, gray(0.28 * sheen * pillow));
        const double groutNoise = 1.0 + 0.12 * fractalNoise(u * 96.0, v * 96.0, 96, 96, 2, ceramicSeed + 3);
        return mix(ceramicGrout * groutNoise, tileColor, smoothstep(1.0, 2.2, tile.edgePixels));
    });
}
