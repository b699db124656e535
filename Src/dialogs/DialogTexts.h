// Entries the settings dialogs share: the product lines, their colours in
// the order of the colour codes, and the heights of fences and gates.
#pragma once

inline constexpr int kDeckTypeCount = 2;
inline constexpr const char* kDeckTypeNames[kDeckTypeCount] = {"オルテウッド", "ネイラウッド"};

inline constexpr int kColorCount = 3;
inline constexpr const char* kLine1ColorNames[kColorCount] = {"ナチュラル", "ダークブラウン", "ホワイト"};
inline constexpr const char* kLine2ColorNames[kColorCount] = {"アジアンブラウン", "ライトオーク", "無塗装"};

inline constexpr int kHeightCount = 2;
inline constexpr const char* kHeightNames[kHeightCount] = {"H:800", "H:1000"};
