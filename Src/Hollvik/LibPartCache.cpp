// The maker's parts are looked up once per loading of the module, so that the
// take-off and the menu state can tell placed objects apart by library index.
#include "Hollvik/Hollvik.h"
#include "Hollvik/ObjectPlacement.h"

int Hollvik::LoadLibPartIndices() {
    if (m_libpart_ready) return 0;
    for (int i = 0; i < LibPartCount; ++i) m_libpart_index[i] = SearchLibPart(g_libpart_names[i]);
    // Not repeated even when parts were missing: they stay -1 until unload.
    m_libpart_ready = true;
    return 0;
}

int Hollvik::SearchLibPart(const char* name) {
    int32_t index = 0;
    if (SearchPartIndex(name, &index) != API_OK) return -1;
    return index;
}
