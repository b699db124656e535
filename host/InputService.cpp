#include "InputService.h"

#include <cstring>
#include <string>
#include <vector>

#include "Encoding.h"

namespace planhost {

const ScriptAction* InputService::Answer(AnswerWanted wanted, const char* prompt, size_t prompt_size,
                                         const char* what) {
    // The prompt is a fixed-size field, so the length is bounded by it.
    std::string text(prompt, strnlen(prompt, prompt_size));
    m_transcript.Event("[prompt] " + EscapeForTranscript(Cp932ToUtf8Lossy(text)));
    const ScriptAction* answer = m_answers != nullptr ? m_answers->TakeAnswer(wanted, what) : nullptr;
    if (answer == nullptr) {
        // When the answer source reports that it has failed, this line is left out and the input
        // is still cancelled.
        if (m_answers == nullptr || !m_answers->Failed())
            m_transcript.Event(std::string("the script has no answer for the ") + what + ": cancelled (Esc)");
        return nullptr;
    }
    // Logged before the check for Cancel, so the transcript shows a scripted cancel too.
    m_transcript.Event("> " + answer->source);
    if (answer->kind == ActionKind::Cancel) {
        m_transcript.Event(std::string(what) + " cancelled (Esc)");
        return nullptr;
    }
    return answer;
}

// The cursor shapes an input asks for, when it asks for any.
void InputService::ShowCursors(const ApiGetPoint& request) {
    bool any = request.cursor_flag != 0;
    std::string shapes;
    for (int16_t cursor : request.cursors) {
        any = any || cursor != 0;
        shapes += " " + std::to_string(cursor);
    }
    if (any) m_transcript.Event("[cursor]" + shapes + " flag " + std::to_string(request.cursor_flag));
}

void InputService::Rubber(ApiRubberBandProc rubber, const ApiCoord& at) {
    if (rubber == nullptr) return;
    ApiCoord3 cursor{at.x, at.y, 0.0};
    rubber(&cursor);
}

// On cancel neither the callback runs nor is pos touched. The answer must hold at least one point.
ApiErr InputService::AnswerPosition(AnswerWanted wanted, const char* prompt, size_t prompt_size,
                                    const char* what, ApiRubberBandProc rubber, ApiCoord3& pos) {
    const ScriptAction* answer = Answer(wanted, prompt, prompt_size, what);
    if (answer == nullptr) return API_ERR_CANCEL;
    ApiCoord at = answer->points[0];
    Rubber(rubber, at);
    pos = ApiCoord3{at.x, at.y, 0.0};
    return API_OK;
}

ApiErr InputService::GetPoint(ApiGetPoint* request, ApiRubberBandProc rubber) {
    if (request == nullptr) return API_ERR_BADPARS;
    ShowCursors(*request);
    return AnswerPosition(AnswerWanted::Point, request->prompt, sizeof request->prompt, "point input", rubber,
                          request->pos);
}

ApiErr InputService::GetLine(ApiGetLine* request, ApiRubberBandProc rubber) {
    if (request == nullptr) return API_ERR_BADPARS;
    return AnswerPosition(AnswerWanted::Line, request->prompt, sizeof request->prompt, "line input", rubber,
                          request->pos);
}

ApiErr InputService::GetPolyline(ApiGetPolyline* request, ApiRubberBandProc rubber) {
    if (request == nullptr) return API_ERR_BADPARS;
    const ScriptAction* answer =
        Answer(AnswerWanted::Polyline, request->prompt, sizeof request->prompt, "polyline input");
    if (answer == nullptr) return API_ERR_CANCEL;
    // Needs at least one contour, with an arc_before entry for each of its points.
    const ScriptContour& listed = answer->contours[0];
    // Node 1 is the given start; the script lists the nodes after it.
    std::vector<ApiCoord> coords(listed.points.size() + 2, ApiCoord{0.0, 0.0});
    coords[1] = ApiCoord{request->start.x, request->start.y};
    std::vector<ApiArc> arcs;
    for (size_t i = 0; i < listed.points.size(); ++i) {
        coords[i + 2] = listed.points[i];
        // arc_before[i] belongs to the segment that ends at listed point i. For i = 0 that is node
        // 1 to node 2; an angle of 0 means a straight segment and gets no record.
        if (listed.arc_before[i] != 0.0)
            arcs.push_back(ApiArc{int32_t(i + 1), int32_t(i + 2), listed.arc_before[i]});
    }
    Rubber(rubber, coords.back());
    // Slot 0 of coords is unused, so three listed points give five slots and node_count 4.
    request->node_count = int32_t(coords.size() - 1);
    request->coords = m_handles.NewFrom(coords.data(), coords.size() * sizeof(ApiCoord));
    // Made even when there are no arcs, then with size 0.
    request->arcs = m_handles.NewFrom(arcs.data(), arcs.size() * sizeof(ApiArc));
    return API_OK;
}

ApiErr InputService::DrawRubberLine(const ApiRubberLine* line) {
    if (line == nullptr) return API_ERR_BADPARS;
    m_transcript.Event("[rubber] " + FormatPoint(line->c1.x, line->c1.y) + " - " +
                       FormatPoint(line->c2.x, line->c2.y));
    return API_OK;
}

}  // namespace planhost
