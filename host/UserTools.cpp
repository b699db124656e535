// The user's side of the plan: the host's own drawing tools, deletion and
// undo.
#include "Encoding.h"
#include "PlanChanges.h"
#include "PlanHost.h"
#include "TextMetrics.h"

namespace planhost {

ApiErr PlanHost::DrawPolyline(const std::vector<ApiCoord>& corners, const std::vector<double>& arc_after,
                              bool closed, const int16_t* pen, ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_POLYLINE);
    if (pen != nullptr) e.record.attr[0] = *pen;
    e.memo->coords.push_back(ApiCoord{0.0, 0.0});
    for (const ApiCoord& c : corners) e.memo->coords.push_back(c);
    if (closed) e.memo->coords.push_back(corners.front());
    for (size_t i = 0; i < arc_after.size(); ++i)
        if (arc_after[i] != 0.0) e.memo->arcs.push_back(ApiArc{int32_t(i + 1), int32_t(i + 2), arc_after[i]});
    e.record.poly.point_count = int32_t(e.memo->coords.size() - 1);
    e.record.poly.arc_count = int32_t(e.memo->arcs.size());
    e.record.poly.contour_count = 0;
    m_plan.Journal().Begin("draw polyline");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] polyline refused: " + reason);
        return err;
    }
    const PlanElement* stored = m_plan.Live(API_ELEM_POLYLINE, head->index);
    m_transcript.Event("polyline " + std::to_string(head->index) + ": pen " +
                       std::to_string(stored->record.attr[0]) + ", " +
                       std::to_string(stored->record.poly.point_count) + " points, " +
                       std::to_string(stored->record.poly.arc_count) + " arcs");
    return API_OK;
}

ApiErr PlanHost::DrawHatch(const std::vector<std::vector<ApiCoord>>& contours,
                           const std::vector<std::vector<double>>& arcs, const int16_t* pens,
                           ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_HATCH);
    if (pens != nullptr)
        for (int k = 0; k < 3; ++k) e.record.attr[k] = pens[k];
    e.memo->coords.push_back(ApiCoord{0.0, 0.0});
    e.memo->contours.push_back(0);
    for (size_t k = 0; k < contours.size(); ++k) {
        int32_t first = int32_t(e.memo->coords.size());  // 1-based index of the contour's first point
        for (const ApiCoord& c : contours[k]) e.memo->coords.push_back(c);
        e.memo->coords.push_back(contours[k].front());
        for (size_t i = 0; i < arcs[k].size(); ++i)
            if (arcs[k][i] != 0.0)
                e.memo->arcs.push_back(ApiArc{first + int32_t(i), first + int32_t(i) + 1, arcs[k][i]});
        e.memo->contours.push_back(int32_t(e.memo->coords.size() - 1));
    }
    e.record.poly.point_count = int32_t(e.memo->coords.size() - 1);
    e.record.poly.arc_count = int32_t(e.memo->arcs.size());
    e.record.poly.contour_count = int32_t(contours.size());
    m_plan.Journal().Begin("draw hatch");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] hatch refused: " + reason);
        return err;
    }
    const ApiElement& r = m_plan.Live(API_ELEM_HATCH, head->index)->record;
    m_transcript.Event("hatch " + std::to_string(head->index) + ": pens " + std::to_string(r.attr[0]) + " " +
                       std::to_string(r.attr[1]) + " " + std::to_string(r.attr[2]) + ", " +
                       std::to_string(r.poly.point_count) + " points in " +
                       std::to_string(r.poly.contour_count) + " contours, " +
                       std::to_string(r.poly.arc_count) + " arcs");
    return API_OK;
}

ApiErr PlanHost::DrawLine(const ApiCoord& begin, const ApiCoord& end, const int16_t* pen,
                          const int16_t* ltype, ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_LINE);
    if (pen != nullptr) e.record.attr[0] = *pen;
    if (ltype != nullptr) e.record.attr[1] = *ltype;
    e.record.line.begin = begin;
    e.record.line.end = end;
    m_plan.Journal().Begin("draw line");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] line refused: " + reason);
        return err;
    }
    m_transcript.Event("line " + std::to_string(head->index));
    return API_OK;
}

ApiErr PlanHost::DrawText(const ApiCoord& at, const std::string& cp932_text, const double* size,
                          ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_TEXT);
    if (size != nullptr) e.record.text.size = *size;
    e.record.text.loc = at;
    e.record.text.width = TextLineLength(cp932_text, e.record.text.size);
    e.memo->has_text = true;
    e.memo->text = cp932_text;
    e.memo->text_extra = {0, 0};
    m_plan.Journal().Begin("draw text");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] text refused: " + reason);
        return err;
    }
    m_transcript.Event("text " + std::to_string(head->index));
    return API_OK;
}

// A refused deletion writes no transcript line; the caller learns of it only from the returned
// code.
ApiErr PlanHost::DeleteByUser(int16_t type, int32_t index) {
    m_plan.Journal().Begin("delete");
    ApiErr err = m_plan.Delete(type, index);
    m_plan.Journal().End();
    if (err == API_OK)
        m_transcript.Event(std::string(ElementTypeName(type)) + " " + std::to_string(index) + " deleted");
    return err;
}

bool PlanHost::Undo() {
    UndoJournal& journal = m_plan.Journal();
    if (journal.IsOpen() || !journal.HasSteps()) return false;
    PlanSnapshot before = TakeSnapshot(m_plan);
    UndoStep step = journal.PopNewest();
    TakeBack(step);
    m_transcript.Event("undo \"" + EscapeForTranscript(Cp932ToUtf8Lossy(step.name)) +
                       "\":" + ChangesSince(before, m_plan));
    return true;
}

void PlanHost::TakeBack(const UndoStep& step) {
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        if (it->kind == UndoChange::Deleted) {
            m_plan.Restore(it->type, it->index);
        } else if (it->index == m_plan.Count(it->type)) {
            m_plan.RemoveNewest(it->type);
        } else {
            // Something outside any step was added after it: the slot stays, emptied.
            m_plan.Delete(it->type, it->index);
        }
    }
}

}  // namespace planhost
