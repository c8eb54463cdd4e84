/*
 * Copies one sound element's attributes into an entry and leaves its stream untouched, so a newly
 * read entry stays unbound until BindSounds runs.
 */
#include "engine/app/KS_SOUND_ENTRY.h"

#include "engine/core/StringUtils.h"

namespace KAV {

void ReadSoundEntry(KS_SOUND_ENTRY& entry, const pugi::xml_node& node)
{
    entry.name = node.attribute("name").as_string();
    entry.path = node.attribute("path").as_string();
    entry.streamed = node.attribute("streamed").as_bool();
    entry.cntBuffers = AsciiToInt(node.attribute("cnt_buffers").as_string());
    entry.looped = node.attribute("looped").as_bool();
}

} // namespace KAV
