// Results of the commands and of the steps they run. A step that has told
// the user why it stops answers kWarned; the command then ends without
// further messages. Helpers that answer "not found" with -1 are a different
// thing and keep their own -1.
#pragma once

constexpr int kWarned = -1;
