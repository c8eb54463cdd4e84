#pragma once
// Runs the picosat program on a formula and reads its answer. The formula and
// the answer pass through files in a scratch folder of its own, so several
// runners may work at the same time.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelmaker/CnfFormula.h"

namespace levelmaker {

struct SatAnswer {
    enum class Kind { Satisfiable, Unsatisfiable, Failed };
    Kind kind = Kind::Failed;
    std::vector<bool> model; // model[v] is the value of variable v (index 0 unused)
    std::string error;       // why the run failed
};

class PicosatRunner {
public:
    PicosatRunner(std::filesystem::path program, std::filesystem::path scratchFolder);
    ~PicosatRunner();
    PicosatRunner(const PicosatRunner&) = delete;
    PicosatRunner& operator=(const PicosatRunner&) = delete;

    [[nodiscard]] SatAnswer Solve(const CnfFormula& formula);

private:
    std::filesystem::path program_;
    std::filesystem::path folder_;
};

} // namespace levelmaker
