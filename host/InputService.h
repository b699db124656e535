// Point, line and polyline input with rubber-band feedback, answered by
// the script. Before a pick returns, the add-on's rubber-band callback runs
// once at the picked point, and the rubber lines it draws are shown.
#pragma once

#include "HandleStore.h"
#include "ScriptAnswers.h"
#include "Transcript.h"

namespace planhost {

class InputService {
public:
    InputService(HandleStore& handles, Transcript& transcript)
        : m_handles(handles), m_transcript(transcript) {}
    void SetAnswers(AnswerSource* answers) { m_answers = answers; }

    ApiErr GetPoint(ApiGetPoint* request, ApiRubberBandProc rubber);
    ApiErr GetLine(ApiGetLine* request, ApiRubberBandProc rubber);
    ApiErr GetPolyline(ApiGetPolyline* request, ApiRubberBandProc rubber);
    ApiErr DrawRubberLine(const ApiRubberLine* line);

private:
    // The answer of the wanted kind, or null after the transcript says
    // why the input was cancelled.
    const ScriptAction* Answer(AnswerWanted wanted, const char* prompt, size_t prompt_size, const char* what);
    void ShowCursors(const ApiGetPoint& request);
    void Rubber(ApiRubberBandProc rubber, const ApiCoord& at);
    // One picked position: the answer's first point, shown to the rubber band
    // and written to pos.
    ApiErr AnswerPosition(AnswerWanted wanted, const char* prompt, size_t prompt_size, const char* what,
                          ApiRubberBandProc rubber, ApiCoord3& pos);

    HandleStore& m_handles;
    Transcript& m_transcript;
    AnswerSource* m_answers = nullptr;
};

}  // namespace planhost
