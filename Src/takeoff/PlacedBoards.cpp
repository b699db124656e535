#include "takeoff/PlacedBoards.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "platform/PlanScan.h"

namespace {

struct LengthClass {
    double from;       // shortest piece of the class
    double below;      // pieces of this length and more belong to the next
    int per_stock;     // pieces one stock length holds
    double whole;      // the stock length that holds per_stock pieces
    double remainder;  // the length cut for the pieces left over
};

constexpr LengthClass kLine2Classes[] = {
    {0.596, 0.71, 5, 3.6, 0.72}, {0.711, 0.745, 4, 3.0, 0.75}, {0.746, 0.895, 2, 1.8, 0.9},
    {0.896, 0.995, 3, 3.0, 1.0}, {0.996, 1.195, 3, 3.6, 1.2},  {1.196, 1.495, 2, 3.0, 1.5},
    {1.496, 1.795, 2, 3.6, 1.8},
};
constexpr size_t kClassCount = sizeof kLine2Classes / sizeof kLine2Classes[0];

constexpr double kLine2Lengths[] = {1.8, 3.0, 3.6};

bool HasEdge(const std::vector<Coord>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if ((points[(i + 1) % points.size()] - points[i]).GetLength() > 0.0) return true;
    }
    return false;
}

// A board object with a usable outline: what the passes need of it.
struct BoardObject {
    double thickness;
    int dsno;
    Board board;
};

struct BoardReading {
    bool counted = false;
    std::vector<BoardObject> objects;
    // The objects of each run, in element order: every run of a plan of
    // many runs picks its own without passing over all the others.
    std::map<int, std::vector<size_t>> of_run;
};

// The reading shared while a reading scope lives.
int g_reading_scopes = 0;
std::optional<BoardReading> g_board_reading;
int g_board_reading_part = 0;
std::map<short, PlanJointLines> g_joint_readings;

// The grid's boxes are grown as wide as the box rejection of the crossing
// tests: they find nothing the grid leaves out.
constexpr double kGridMargin = kCrossBoxMargin;

PlanJointLines ReadJointLines(short pen) {
    PlanJointLines lines;
    lines.counted = ForEachPlanLine([&](const ApiElement& element) {
        if (element.attr[0] != pen || element.attr[1] != kJointLineType) return;
        Segment joint(Coord(element.line.begin.x, element.line.begin.y),
                      Coord(element.line.end.x, element.line.end.y));
        Coord d = joint.GetDirection();
        lines.as_read.push_back(joint);
        lines.directions.push_back(d);
        lines.lengthened.emplace_back(joint.c1 - d * kJointExtension, joint.c2 + d * kJointExtension);
    });
    lines.grid = SegmentGrid(lines.lengthened, kGridMargin);
    return lines;
}

BoardReading ReadBoardObjects(int libpart_index) {
    BoardReading reading;
    reading.counted = ForEachPartObject(libpart_index, [&](const ApiElement&, const ObjectParams& params) {
        std::optional<double> thickness = params.Number("ZZYZX");
        std::optional<int> count = params.Integer("num_coords");
        std::optional<int> dsno = params.Integer("dsno");
        if (!thickness || !count || !dsno) return;
        std::vector<Coord> outline = params.CoordRows("coords", *count);
        if (outline.size() < 2 || !HasEdge(outline)) return;

        BoardObject object{*thickness, *dsno, Board{}};
        Hollvik::MakeBoardFromOutline(&object.board, outline, params.Integer("flags").value_or(0));
        reading.of_run[*dsno].push_back(reading.objects.size());
        reading.objects.push_back(std::move(object));
    });
    return reading;
}

}  // namespace

BoardReadingScope::BoardReadingScope() { ++g_reading_scopes; }

BoardReadingScope::~BoardReadingScope() {
    if (--g_reading_scopes == 0) {
        g_board_reading.reset();
        g_joint_readings.clear();
    }
}

const PlanJointLines& ReadPlanJointLines(short pen) {
    static PlanJointLines fresh;
    if (g_reading_scopes == 0) {
        fresh = ReadJointLines(pen);
        return fresh;
    }
    auto found = g_joint_readings.find(pen);
    if (found == g_joint_readings.end()) found = g_joint_readings.emplace(pen, ReadJointLines(pen)).first;
    return found->second;
}

bool ReadPlacedBoards(int libpart_index, int run, const std::function<bool(double)>& accepts_thickness,
                      std::vector<Board>* boards) {
    BoardReading fresh;
    const BoardReading* reading = &fresh;
    if (g_reading_scopes > 0) {
        if (!g_board_reading || g_board_reading_part != libpart_index) {
            g_board_reading = ReadBoardObjects(libpart_index);
            g_board_reading_part = libpart_index;
        }
        reading = &*g_board_reading;
    } else {
        fresh = ReadBoardObjects(libpart_index);
    }
    if (!reading->counted) return false;
    auto of_run = reading->of_run.find(run);
    if (of_run == reading->of_run.end()) return true;
    for (size_t i : of_run->second) {
        const BoardObject& object = reading->objects[i];
        if (accepts_thickness(object.thickness)) boards->push_back(object.board);
    }
    return true;
}

void SetLine2BoardLengths(Stock& stock) {
    for (size_t i = 0; i < sizeof kLine2Lengths / sizeof kLine2Lengths[0]; ++i)
        stock.length[i] = kLine2Lengths[i];
}

void CutLine2Pieces(const std::vector<double>& pieces, Stock& stock) {
    int counted[kClassCount] = {};
    for (double piece : pieces) {
        size_t c = 0;
        while (c < kClassCount && !(kLine2Classes[c].from <= piece && piece < kLine2Classes[c].below)) ++c;
        if (c < kClassCount) {
            ++counted[c];
        } else {
            stock.Cut(piece);
        }
    }
    for (size_t c = 0; c < kClassCount; ++c) {
        const LengthClass& cls = kLine2Classes[c];
        for (int n = counted[c] / cls.per_stock; n > 0; --n) stock.Cut(cls.whole);
        for (int n = counted[c] % cls.per_stock; n > 0; --n) stock.Cut(cls.remainder);
    }
}

void PrepareCutter(Stock& stock, const CutterSpec& spec) {
    stock.Reset();
    for (int i = 0; i < spec.count; ++i) stock.length[i] = spec.lengths[i];
}

void BookCutter(Hollvik& hollvik, const Stock& stock, const CutterSpec& spec) {
    for (int i = 0; i < spec.count; ++i)
        hollvik.AddTakeoff(g_deckset.deck_line, g_deckset.color, spec.item, spec.sizes[i], stock.GetCount(i));
}
