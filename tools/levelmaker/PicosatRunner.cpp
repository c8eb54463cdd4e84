/*
 * Solves a formula with an external program: Solve writes it to a file in the scratch folder,
 * waits for the program to end, and turns its exit status and printed output into a SatAnswer. The
 * two file names are fixed, so a runner handles one call at a time and each runner needs its own
 * folder. The destructor deletes that folder with everything in it.
 */
#include "tools/levelmaker/PicosatRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; it passes our environment on to the child.
extern char** environ;

namespace levelmaker {

namespace {

// picosat's own exit codes.
constexpr int kExitSatisfiable = 10;
constexpr int kExitUnsatisfiable = 20;

// Starts the program (searched on PATH when it is a bare name) with the
// formula file as its argument and its standard output sent to answerPath;
// no shell is involved. The exit status, or -1.
int RunProgram(const std::filesystem::path& program, const std::filesystem::path& formulaPath,
               const std::filesystem::path& answerPath, std::string& error)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, answerPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The argument array needs writable character pointers, so these copies must live until the
    // spawn call returns.
    std::string programText = program.string();
    std::string formulaText = formulaPath.string();
    char* argv[] = {programText.data(), formulaText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = "cannot start " + programText;
        return -1;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid || !WIFEXITED(status)) {
        error = programText + " did not finish normally";
        return -1;
    }
    return WEXITSTATUS(status);
}

// Only lines that start with "v " carry values. From "v 1 -2 3 0" variables 1 and 3 become true; 2
// keeps its initial false, and the closing 0 is skipped.
std::vector<bool> ReadModel(std::istream& answer, int variableCount)
{
    std::vector<bool> model(static_cast<std::size_t>(variableCount + 1), false);
    std::string line;
    while (std::getline(answer, line)) {
        if (line.rfind("v ", 0) != 0)
            continue;
        std::istringstream values(line.substr(2));
        int literal = 0;
        while (values >> literal) {
            if (literal > 0 && literal <= variableCount)
                model[literal] = true;
        }
    }
    return model;
}

} // namespace

PicosatRunner::PicosatRunner(std::filesystem::path program, std::filesystem::path scratchFolder)
    : program_(std::move(program)), folder_(std::move(scratchFolder))
{
    // A failure here goes unreported at this point; without the folder, Solve fails when it writes
    // the formula.
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
}

PicosatRunner::~PicosatRunner()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

SatAnswer PicosatRunner::Solve(const CnfFormula& formula)
{
    SatAnswer answer;
    const std::filesystem::path formulaPath = folder_ / "formula.cnf";
    const std::filesystem::path answerPath = folder_ / "answer.txt";
    {
        // The enclosing block closes the stream, so the formula is flushed to disk before the
        // program reads it.
        std::ofstream out(formulaPath);
        formula.WriteDimacs(out);
        if (!out) {
            answer.error = "cannot write " + formulaPath.string();
            return answer;
        }
    }
    // On -1 RunProgram has already set the error and no branch below applies, so the kind stays
    // Failed. Any other unexpected status gets its message in the last branch.
    const int status = RunProgram(program_, formulaPath, answerPath, answer.error);
    if (status == kExitUnsatisfiable) {
        answer.kind = SatAnswer::Kind::Unsatisfiable;
    } else if (status == kExitSatisfiable) {
        std::ifstream in(answerPath);
        answer.kind = SatAnswer::Kind::Satisfiable;
        answer.model = ReadModel(in, formula.variableCount);
    } else if (status >= 0) {
        answer.error = program_.string() + " answered with exit status " + std::to_string(status);
    }
    return answer;
}

} // namespace levelmaker
