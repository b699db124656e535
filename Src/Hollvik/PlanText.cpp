#include "Hollvik/PlanText.h"

#include <cstddef>
#include <cstring>

#include "platform/HostServices.h"

namespace {

// The text's extra handle: two zero bytes.
constexpr std::size_t kTextExtraSize = 2;

}  // namespace

ApiErr CreatePlanText(const char* line, const TextPlacement& placement) {
    ApiElement text{};
    text.head.type = API_ELEM_TEXT;
    HostGetElementDefaults(&text, nullptr);

    const std::size_t length = std::strlen(line);
    ApiMemo memo{};
    memo.text = HostNewHandle(length + 1);
    memo.text_extra = HostNewHandle(kTextExtraSize);
    char* text_bytes = static_cast<char*>(HostHandleData(memo.text));
    void* extra_bytes = HostHandleData(memo.text_extra);
    if (text_bytes == nullptr || extra_bytes == nullptr) {
        HostDisposeMemo(&memo);
        return API_ERR_MEMFULL;
    }
    std::memcpy(text_bytes, line, length + 1);
    std::memset(extra_bytes, 0, kTextExtraSize);

    ApiTextLinePars pars{};
    pars.index = 0;
    pars.flag = 0;
    pars.font = text.attr[2];
    pars.style = text.attr[1];
    pars.angle = text.text.angle;
    pars.size = text.text.size;
    pars.line = line;
    double width = 0.0;
    HostUtilityCall(API_REQ_GTLL, &pars, &width);

    text.text.anchor = placement.anchor;
    text.text.just = placement.just;
    text.text.angle = placement.angle;
    text.text.opaque = placement.opaque;
    text.text.color = placement.color;
    text.text.loc = ApiCoord{placement.loc.x, placement.loc.y};
    text.text.width = width;
    const ApiErr err = HostCreateElement(&text, &memo);
    HostDisposeMemo(&memo);
    return err;
}
