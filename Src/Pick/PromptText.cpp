/*
 * Copies a prompt byte by byte but takes a double-byte pair whole or not at all, so the copy may
 * end one byte below the limit.
 */
#include "Pick/PointInput.h"

#include "platform/NameMatch.h"

void CopyPrompt(char (&target)[API_PROMPT_SIZE], const char* prompt) {
    size_t length = 0;
    if (prompt != nullptr) {
        const size_t limit = API_PROMPT_SIZE - 1;
        while (prompt[length] != '\0' && length < limit) {
            // A lead byte right before the terminator counts as one byte, so the terminator is not
            // skipped.
            size_t width = IsCp932LeadByte(static_cast<unsigned char>(prompt[length])) && prompt[length + 1] != '\0' ? 2 : 1;
            if (length + width > limit) break;
            target[length] = prompt[length];
            if (width == 2) target[length + 1] = prompt[length + 1];
            length += width;
        }
    }
    target[length] = '\0';
}
