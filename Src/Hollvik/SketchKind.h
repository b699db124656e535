// The pen value that marks a polyline sketch's kind: the sketch tools preset
// it, the estimation and the menu state recognise sketches by it.
#pragma once

enum SketchKind {
    SketchBuildingLine = 1,
    SketchFasciaLine = 2,
    SketchDeckOutline = 4
};
