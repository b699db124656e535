// The add-on's main object: one instance for as long as the module is
// loaded. Every command and processing step is one of its methods; its
// members are the working containers of the layout and of the take-off.
//
// Methods are grouped by the stage they belong to; each group names the
// source file(s) under Src/ that define its methods. A menu command lives in
// the folder of the subsystem that does its work; Hollvik/MenuCommandHandler.cpp
// is the one table of menu items.
#pragma once

#include "HostApi.h"
#include "Hollvik/LayoutRecords.h"
#include "Hollvik/TakeoffRecords.h"
#include "geometry/Geometry.h"

#include <vector>

// The joist layout's sizes, converted once from the settings (layout/JoistSizes.h).
struct JoistSizes;

// Indices of the maker's library parts in m_libpart_index.
enum LibPart {
    LibPartBoard = 0,
    LibPartJoist = 1,
    LibPartSlab = 2,
    LibPartPillar = 3,
    LibPartTakeoffTable = 4,
    LibPartFence = 5,
    LibPartGate = 6,
    LibPartHandrailPost = 7,
    LibPartHandrail = 8,
    LibPartHandrailPost90 = 9,
    LibPartStep = 10,
    LibPartHatch = 11,
    LibPartCount = 12
};

class Hollvik {
public:
    Hollvik();
    ~Hollvik();
    Hollvik(const Hollvik&) = delete;
    Hollvik& operator=(const Hollvik&) = delete;

    static Hollvik* GetInstance();

    // --- Library parts and member placement (Hollvik/LibPartCache.cpp, Hollvik/MemberPlacement.cpp,
    //     Hollvik/TakeoffTablePlacement.cpp)
    int LoadLibPartIndices();
    int SearchLibPart(const char* name);
    int PlaceBoard(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                   unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceJoist(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                   unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceSlab(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                  unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlacePillar(const Coord& position, int pen, double zzyzx, double level, double rotation,
                    unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceBuildingNotation(int unused1, int unused2, const Coord& p0, const Coord& p1,
                              const Coord& p2, const Coord& p3, unsigned char head_byte,
                              int* out_id, int* out_type);
    int PlaceTakeoffTable(const Coord& position, unsigned char head_byte, int* out_id,
                          int* out_type);

    // --- Lines and dimension chains (Hollvik/PlanLines.cpp)
    // CreateDimension takes the head byte like every other writer: the fence
    // and reinforcement-joist commands pass 11; the deck drawing, which names
    // none for its chains, passes 0, what a cleared record holds.
    int CreateLine(short pen, short line_type, const Coord& begin, const Coord& end,
                   unsigned char head_byte, int* out_id, int* out_type);
    int CreateDimension(const Coord& ref_point, const Coord& direction, int n, const Coord* points,
                        int setting1, int setting2, int setting3, int point_form, int setting4,
                        double value1, double point_value, double value2, unsigned char head_byte,
                        int* out_id, int* out_type);

    // --- Accessory placement (Hollvik/AccessoryPlacement.cpp)
    int PlaceFence(int cut_code, const Coord& position, double angle, double length_a, double level,
                   unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceHandrailPost(int post_kind, const Coord& position, double angle, double level,
                          unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceGate(int hinge_side, const Coord& position, double angle, double level,
                  unsigned char head_byte, int flags, int* out_id, int* out_type);
    int PlaceStep(const Coord& position, double angle, double level, unsigned char head_byte,
                  int* out_id, int* out_type);
    int PlaceInspectionHatch(const Coord& position, unsigned char head_byte, int flags,
                             int* out_id, int* out_type);

    // --- Menu state (Hollvik/MenuState.cpp)
    int UpdateMenuState();
    int SetMenuItemEnabled(int item, bool enabled);

    // --- Sketch-input commands, menu items 1 to 3 (Hollvik/SketchInput.cpp)
    int BeginDeckOutlineInput();
    int BeginBuildingLineInput();
    int BeginFasciaLineInput();

    // --- Line and polyline input (Pick/LineInput.cpp)
    int InputLine(Coord* out_begin, Coord* out_end);
    int InputPolyLine(int* out_count, std::vector<Coord>* out_nodes);

    // --- Estimation command, menu item 4 (layout/EstimationCommand.cpp, layout/DeckPipeline.cpp,
    //     layout/SketchRemoval.cpp)
    int ProcessEstimation();
    int LayoutDeck(DeckArea& deck);
    int DeleteSketchElements();

    // --- Deck layout stages, one file per stage (layout/SketchReader.cpp, layout/PanelAdjustment.cpp,
    //     layout/OutlineOffset.cpp (two stages), layout/FloorBoards.cpp, layout/PanelBoards.cpp,
    //     layout/Joists.cpp, layout/Pillars.cpp)
    int ReadDeckOutlines();
    int AdjustPanels(DeckArea& deck);
    int OffsetOutline(DeckArea& deck);
    int CollectSlantEdges(DeckArea& deck);
    int LayoutBoards(DeckArea& deck);
    int GeneratePanel(DeckArea& deck);
    int GenerateJoist(DeckArea& deck);
    int GeneratePillar(DeckArea& deck);
    // Steps of GenerateJoist (layout/Joists.cpp, layout/EdgeJoists.cpp)
    Joist MakeJoist(const Segment& centre, const DeckArea& deck);
    void AddExtendedEndFlags(Joist& joist, double extension, const DeckArea& deck);
    void AddSlantJoists(const DeckArea& deck);
    void AddArcChordJoists(const DeckArea& deck);
    void EmitArcChordJoists(const std::vector<Coord>& run, const Coord& centre, const DeckArea& deck,
                            const JoistSizes& sizes);
    void AddJoistRows(const DeckArea& deck);
    bool StoreJoistRow(const Segment& line, const Segment& row_line, const DeckArea& deck,
                       const JoistSizes& sizes, const ShapeEdges& outline, const ShapeEdges& opening);
    void AddOutlineJoists(const DeckArea& deck);
    void AddOpeningJoists(const DeckArea& deck);
    void TrimObliqueJoists();
    void CutPiecesAtObliqueJoists();
    void MarkUnbuiltPieces();
    // The drawing of one deck area (layout/DeckDrawing.cpp, layout/DeckAnnotation.cpp)
    int DrawDeck(DeckArea& deck);
    // End-flag words (layout/EndFlags.h) of a member's base line: flags[0]
    // at line.c1, flags[1] at line.c2 (layout/FloorBoards.cpp).
    static void GetEndFlags(const Segment& line, int flags[2], const DeckArea& deck);
    // The "flags" parameter of a placed board or joist: start + end << 16.
    static int PackFlags(int start, int end);

    // --- Take-off run, recalculation command menu item 5, take-off table (takeoff/EstimateDriver.cpp)
    int CalcEstimate();
    int Recalculate();
    int ReplaceTakeoffTable();
    // Product master and take-off map (takeoff/ProductMaster.cpp, takeoff/TakeoffBooking.cpp).
    // The keyed calls use the first master row whose four keys match.
    int ReadMasterCsv();
    bool AddTakeoff(int line, int color, int item, int size, int32_t qty);
    bool FindMaster(int line, int color, int item, int size, MasterRecord* out);
    bool GetTakeoff(int line, int color, int item, int size, TakeoffRow* out);
    // Passes of one estimation run, one file each, run in the order of the
    // pass table in takeoff/EstimateDriver.cpp.
    int EstimateFloorBoards();  // takeoff/FloorBoardTakeoff.cpp
    int EstimatePanelBoards();  // takeoff/PanelBoardTakeoff.cpp
    // A board read back from its placed outline: the longest edge, moved
    // inward by half the shortest edge, is its line (takeoff/FloorBoardTakeoff.cpp).
    static void MakeBoardFromOutline(Board* out, const std::vector<Coord>& points, int flags);
    int EstimatePillars();       // takeoff/PillarTakeoff.cpp
    int EstimateJoists();        // takeoff/JoistTakeoff.cpp
    int EstimateHatches();       // takeoff/HatchTakeoff.cpp
    // A joist read back from its placed outline P0..P3: the line between the
    // midpoints of the shorter sides; false (out unchanged) for fewer than
    // four points (takeoff/JoistTakeoff.cpp).
    static bool MakeJoistFromOutline(Joist* out, const std::vector<Coord>& points, int flags);
    int EstimateFixings();       // takeoff/FixingTakeoff.cpp
    int EstimateFixingPacks();   // takeoff/FixingTakeoff.cpp, once after every run
    // Passes over the accessories of the whole plan, after every run.
    int EstimateFences();        // takeoff/FenceTakeoff.cpp
    int EstimateHandrailPosts(); // takeoff/FenceTakeoff.cpp
    int EstimateGates();         // takeoff/GateTakeoff.cpp
    int EstimateSteps();         // takeoff/StepTakeoff.cpp

    // --- Interactive commands, menu items 6 to 10: point input, then
    //     placement through the writers above (Pick/, one file each)
    int InputFence();               // Pick/FenceInput.cpp
    int InputGate();                // Pick/GateInput.cpp
    int InputReinforcementJoist();  // Pick/ReinforcementJoistInput.cpp
    // The reinforcement joist's pillars from begin to end, by the deck's
    // pillar rule (Pick/ReinforcementJoistInput.cpp).
    std::vector<Coord> CalcPillarPositions(const Coord& begin, const Coord& end);
    int InputStep();                // Pick/StepInput.cpp
    int InputInspectionHatch();     // Pick/HatchInput.cpp

    // --- CSV export, menu item 11 (takeoff/CsvExport.cpp)
    int ExportCsv();

    // --- State (declaration order is construction order)
    bool m_libpart_ready = false;
    int m_libpart_index[LibPartCount];

    std::vector<DeckArea> m_decks;
    std::vector<MasterRecord> m_master;
    TakeoffMap m_takeoff;

    std::vector<Coord> m_offset_points;
    std::vector<int> m_offset_rindex;
    std::vector<JoistLine> m_out_joist_lines;
    std::vector<Segment> m_out_pillar_ex;
    std::vector<int> m_out_board_joint_index;
    std::vector<Joist> m_out_oblique_joist;
    std::vector<Joist> m_out_outline_joist;
    std::vector<Joist> m_out_open_joist;
    std::vector<Board> m_out_board;
    std::vector<Board> m_out_panel;

    std::vector<Joist> m_in_joist;
    std::vector<PillarRecord> m_in_pillar;
    std::vector<Board> m_in_board;
    std::vector<Board> m_in_panel;
    std::vector<Segment> m_in_board_joint;
    // Inside an estimate's reading, which pick of the plan's joints the
    // floor-board pass left in m_in_board_joint (the runs of one estimate
    // share it); 0 when it left none (takeoff/FloorBoardTakeoff.cpp).
    long m_in_board_joint_pick = 0;
    std::vector<Segment> m_in_panel_joint;

    int m_fix20_incl = 0, m_fix20_need = 0, m_fix30_incl = 0, m_fix30_need = 0;
    double m_fix10_line1 = 0.0, m_fix10_line2 = 0.0, m_fix20_line2 = 0.0;
    int m_fix40_incl = 0, m_fix40_need = 0, m_fix50_incl = 0, m_fix50_need = 0, m_fix40_count = 0;
};
