// datamaker: writes the test and game data that the project makes itself.
//
//   datamaker kavlzo IN OUT
//   datamaker zip OUT [--password P] FILE...
//   datamaker tone OUT --hz F --seconds S [--rate R] [--channels C]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datamaker/DataMaker.h"

namespace {

using namespace KAV::datamaker;

// Exit codes: 0 for success, 1 when the work failed, 2 when the command line was wrong.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage()
{
    std::fputs("usage:\n"
               "  datamaker kavlzo IN OUT\n"
               "  datamaker zip OUT [--password P] FILE...\n"
               "  datamaker tone OUT --hz F --seconds S [--rate R] [--channels C]\n",
               stderr);
    return kUsage;
}

// Returns the exit code so that a command can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "datamaker: %s\n", message.c_str());
    return kFailed;
}

// The whole text must be a number: "440x" leaves end on the x and is refused. The value is
// overwritten even when the result is false.
bool ParseDouble(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// Accepts decimal 1 to 1000000 only, which also makes the narrowing to int lossless. Unlike
// ParseDouble, it leaves the value alone on failure.
bool ParseInt(const std::string& text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != '\0' || parsed < 1 || parsed > 1000000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

int Kavlzo(const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return Usage();
    Bytes data;
    if (!ReadFileBytes(args[0], data))
        return Fail("cannot read " + args[0]);
    // The packed file takes the original size as 32 bits, so a larger input would have its size
    // cut short by the cast below.
    if (data.size() > 0xFFFFFFFFu)
        return Fail(args[0] + " is too large for a kavlzo file");
    const Bytes block = LzoBlock(data);
    // An empty block signals failure only when there was something to compress; an empty input is
    // let through.
    if (block.empty() && !data.empty())
        return Fail("the LZO library did not start");
    if (!WriteFileBytes(args[1], PackedFile(static_cast<uint32_t>(data.size()), block)))
        return Fail("cannot write " + args[1]);
    return 0;
}

// The name a file gets inside the archive: the relative path as given, in the archive's
// "/" form; absolute paths and ".." would let the archive write outside its folder.
bool EntryName(const std::string& path, std::string& name)
{
    // Normalizing first settles the harmless detours: "a/../b" becomes "b" and "./b" becomes "b",
    // while "../b" keeps its ".." and is refused below. "a/.." becomes ".", which the last check
    // refuses.
    const std::filesystem::path given = std::filesystem::path(path).lexically_normal();
    if (given.is_absolute() || given.empty())
        return false;
    for (const auto& part : given)
        if (part == "..")
            return false;
    name = given.generic_string();
    return !name.empty() && name != ".";
}

int Zip(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage();
    const std::string& out = args[0];
    std::string password;
    std::vector<ZipEntry> entries;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--password") {
            // Steps onto the password itself, so it is not taken for a file name; the option as
            // last argument has no value.
            if (++i == args.size())
                return Usage();
            password = args[i];
            continue;
        }
        std::string name;
        if (!EntryName(args[i], name))
            return Fail("give files by relative paths inside the archive's tree: " + args[i]);
        Bytes data;
        if (!ReadFileBytes(args[i], data))
            return Fail("cannot read " + args[i]);
        entries.emplace_back(name, std::move(data));
    }
    if (entries.empty())
        return Usage();
    // Set after the loop so that the password covers every file, wherever the option stood among
    // them. If it was given twice, the last one counts, and an empty one leaves the entries plain.
    for (ZipEntry& entry : entries)
        entry.password = password;
    std::error_code ignored;
    // Removed only after all inputs were read, so an unreadable input leaves the old archive in
    // place.
    std::filesystem::remove(out, ignored); // the writer would otherwise refuse or append
    if (!WriteZip(out, entries))
        return Fail("cannot write " + out);
    return 0;
}

int Tone(const std::vector<std::string>& args)
{
    if (args.empty())
        return Usage();
    ToneSpec tone;
    bool haveHz = false;
    bool haveSeconds = false;
    // Options come in name and value pairs after OUT; a name without a value ends in the usage
    // text.
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return Usage();
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        // Stays false for an unknown option, so that is refused by the same check as a bad value.
        bool ok = false;
        // NaN parses as a number but fails the >= comparison.
        if (option == "--hz")
            ok = haveHz = ParseDouble(value, tone.hz) && tone.hz >= 0.0;
        else if (option == "--seconds")
            ok = haveSeconds = ParseDouble(value, tone.seconds) && tone.seconds >= 0.0;
        else if (option == "--rate")
            ok = ParseInt(value, tone.rate);
        else if (option == "--channels")
            ok = ParseInt(value, tone.channels);
        if (!ok)
            return Usage();
    }
    if (!haveHz || !haveSeconds)
        return Usage();
    // The tone is encoded completely before the output is opened, so a refused one leaves an
    // existing file untouched.
    const Bytes ogg = OggTone(tone);
    if (ogg.empty())
        return Fail("the Vorbis encoder refused this rate or channel count");
    if (!WriteFileBytes(args[0], ogg))
        return Fail("cannot write " + args[0]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before argv[1] and argv + 2 are used; with exactly one argument the list below is
    // simply empty.
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "kavlzo")
        return Kavlzo(args);
    if (command == "zip")
        return Zip(args);
    if (command == "tone")
        return Tone(args);
    return Usage();
}
