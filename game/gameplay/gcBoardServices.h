#pragma once
// What the board needs from its owner: the event dispatcher it reports through, the font
// manager its numbers draw with, and the gameplay file's map of further resources (it reads
// "numbers" from it). Any of them may be null; the board then goes without.

namespace KAV {

class KCEventDispatcher;
class KCFontManager;
class KCPropertyMap;

struct gcBoardServices {
    KCEventDispatcher* dispatcher = nullptr;
    const KCFontManager* fonts = nullptr;
    const KCPropertyMap* gameplayFiles = nullptr;
};

} // namespace KAV
