// Moving element memos and parameter lists between the add-on's handles and
// the host's own copies. Reading checks everything against the element
// record and the handles' sizes, so that nothing is read past a block.
#pragma once

#include <string>
#include <vector>

#include "HandleStore.h"
#include "PlanRecords.h"

namespace planhost {

// Parameters from an ApiParam[] handle. On failure *reason says why.
ApiErr ReadParams(const HandleStore& handles, ApiHandle params, std::vector<ParamValue>* out,
                  std::string* reason);
// A new ApiParam[] handle with new array handles, owned by the caller.
ApiHandle WriteParams(HandleStore& handles, const std::vector<ParamValue>& params);

// The memo parts the element's type uses, read as far as the record's
// counts say and never past a handle (ValidateElement checks the rest). An
// object's parameter handle may be null (the caller fills the part's
// defaults); *has_params tells which.
ApiErr ReadMemo(const HandleStore& handles, const ApiElement& element, const ApiMemo& memo,
                ElementMemoData* out, bool* has_params, std::string* reason);

// The logical checks of a stored element: counts agree with the memo,
// arcs and contours lie inside the points, contours are closed, numbers are
// finite, parameters hold their cells. The library index is not checked.
ApiErr ValidateElement(const PlanElement& element, std::string* reason);

// New handles for the stored memo; *memo is overwritten (not freed).
void WriteMemo(HandleStore& handles, const PlanElement& element, ApiMemo* memo);

// Frees every handle of the memo, the parameters' array handles included,
// and clears it.
void DisposeMemo(HandleStore& handles, ApiMemo* memo);

// The element record's numbers of its own type are finite.
bool RecordIsFinite(const ApiElement& element);

}  // namespace planhost
