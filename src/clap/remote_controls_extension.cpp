/*
 * Offers the host fixed pages of knobs, each a name and a row of parameters. The host asks for the
 * count and then fetches pages by index; both answers come from one constant table, so no call
 * needs the engine or changes anything. The slots in the table serve directly as parameter ids,
 * which works because the parameter extension uses the slot as its id too.
 */
#include "clap/callback.h"
#include "clap/extensions.h"
#include "support/text.h"

#include <iterator>

namespace {

// One row of the table. "A:Patch", for instance, puts slot 160 on the first knob and leaves the
// fourth and the eighth empty.
struct RemoteControlPage {
    const char* name;
    // Engine slots in knob order; -1 is an empty knob.
    std::int32_t slots[CLAP_REMOTE_CONTROLS_COUNT];
};

// A page's position is its id. The pages do not depend on the engine, nor on the slots that it exposes.
constexpr RemoteControlPage g_remoteControlPages[] = {
    {"A:Patch", {160, 161, 170, -1, 457, 456, 460, -1}},
    {"A:OP4", {20, 0, 11, 12, 8, 14, 13, -1}},
    {"A:OP4 Env", {3, 4, 5, 6, 7, 10, 15, -1}},
    {"A:OP4 Tune", {1, 2, 9, 16, 17, 18, 19, -1}},
    {"A:OP3", {60, 40, 51, 52, 48, 54, 53, -1}},
    {"A:OP3 Env", {43, 44, 45, 46, 47, 50, 55, -1}},
    {"A:OP3 Tune", {41, 42, 49, 56, 57, 58, 59, -1}},
    {"A:OP2", {100, 80, 91, 92, 88, 94, 93, -1}},
    {"A:OP2 Env", {83, 84, 85, 86, 87, 90, 95, -1}},
    {"A:OP2 Tune", {81, 82, 89, 96, 97, 98, 99, -1}},
    {"A:OP1", {140, 120, 131, 132, 128, 134, 133, -1}},
    {"A:OP1 Env", {123, 124, 125, 126, 127, 130, 135, -1}},
    {"A:OP1 Tune", {121, 122, 129, 136, 137, 138, 139, -1}},
    {"A:LFO", {162, 163, 164, 165, 166, 167, 168, 169}},
    {"A:Pitch EG", {185, 186, 187, -1, 188, 189, 190, -1}},
    {"B:Patch", {380, 381, 390, -1, -1, -1, -1, -1}},
    {"B:OP4", {240, 220, 231, 232, 228, 234, 233, -1}},
    {"B:OP4 Env", {223, 224, 225, 226, 227, 230, 235, -1}},
    {"B:OP4 Tune", {221, 222, 229, 236, 237, 238, 239, -1}},
    {"B:OP3", {280, 260, 271, 272, 268, 274, 273, -1}},
    {"B:OP3 Env", {263, 264, 265, 266, 267, 270, 275, -1}},
    {"B:OP3 Tune", {261, 262, 269, 276, 277, 278, 279, -1}},
    {"B:OP2", {320, 300, 311, 312, 308, 314, 313, -1}},
    {"B:OP2 Env", {303, 304, 305, 306, 307, 310, 315, -1}},
    {"B:OP2 Tune", {301, 302, 309, 316, 317, 318, 319, -1}},
    {"B:OP1", {360, 340, 351, 352, 348, 354, 353, -1}},
    {"B:OP1 Env", {343, 344, 345, 346, 347, 350, 355, -1}},
    {"B:OP1 Tune", {341, 342, 349, 356, 357, 358, 359, -1}},
    {"B:LFO", {382, 383, 384, 385, 386, 387, 388, 389}},
    {"B:Pitch EG", {405, 406, 407, -1, 408, 409, 410, -1}},
    {"FM 1", {512, 516, 517, 518, 519, 448, 440, 523}},
    {"FM 2", {528, 532, 533, 534, 535, 449, 441, 539}},
    {"FM 3", {544, 548, 549, 550, 551, 450, 442, 555}},
    {"FM 4", {560, 564, 565, 566, 567, 451, 443, 571}},
    {"FM 5", {576, 580, 581, 582, 583, 452, 444, 587}},
    {"FM 6", {592, 596, 597, 598, 599, 453, 445, 603}},
    {"FM 7", {608, 612, 613, 614, 615, 454, 446, 619}},
    {"FM 8", {624, 628, 629, 630, 631, 455, 447, 635}},
};

// [any thread]
std::uint32_t remoteControlsCount() {
    // Taken from the table, so a new row is counted without further changes.
    return static_cast<std::uint32_t>(std::size(g_remoteControlPages));
}

// [any thread]
bool remoteControlsGet(std::uint32_t pageIndex, clap_remote_controls_page_t* page) {
    // The index is checked before the table is read: the last valid one is the count less one.
    if (pageIndex >= remoteControlsCount() || page == nullptr) {
        return false;
    }
    const RemoteControlPage& source = g_remoteControlPages[pageIndex];
    copyText(page->section_name, "");
    // The id follows from the row's place: "A:OP4" is the second row and has id 1. A row inserted
    // above it would make that 2 and shift all later ids, whereas a row added at the end changes
    // none.
    page->page_id = pageIndex;
    copyText(page->page_name, source.name);
    // -1 has the bits of CLAP_INVALID_ID.
    std::ranges::transform(source.slots, page->param_ids,
                           [](std::int32_t slot) { return static_cast<clap_id>(slot); });
    // The pages belong to the plug-in as a whole and stay the same whichever preset is loaded.
    page->is_for_preset = false;
    return true;
}

} // namespace

constinit const clap_plugin_remote_controls_t remoteControlsExtension{
    .count = callback<remoteControlsCount>,
    .get = callback<remoteControlsGet>,
};
