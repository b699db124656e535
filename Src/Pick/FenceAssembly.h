// The objects of a fence along its post list: a panel between each two
// consecutive posts, with the cut of its ends chosen by the turn at each
// post, and the posts chosen by the kind of turn (centre posts on the
// straight, corner posts at turns of 90 degrees or more, two end posts at a
// gentler turn) with the end posts the settings ask for.
#pragma once

#include <vector>

#include "geometry/Coord.h"

struct FencePart {
    enum Kind { Panel, Post };
    Kind kind;
    // Panel: its cut code, start CutKind x 10 + end CutKind. Post: its
    // HandrailPostKind.
    int code;
    Coord position;
    double angle;         // radians, of the panel's or the post's direction
    double length = 0.0;  // panels only, metres
};

// The parts in placement order: the start post, then each panel followed
// by the post at its end, the last panel and the end post. start_post and
// end_post are EndPost choices; post_half_width is e of the line's posts.
// Fewer than two posts give no parts.
std::vector<FencePart> AssembleFence(const std::vector<Coord>& posts, int start_post, int end_post,
                                     double post_half_width);
