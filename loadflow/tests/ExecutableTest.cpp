// The program run as users and scripts run it: answers piped in, exit status out.

#include "LineInput.h"
#include "LoadflowTestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <streambuf>

#include <sys/resource.h>
#include <sys/wait.h>

using namespace lftest;

namespace {

struct ProcessResult {
    int status = -1;
    std::string out;
};

// Runs tolvan in `dir` with `input` as its standard input; a stuck run is
// ended by timeout (status 124).
ProcessResult runTolvan(const ScratchDir& dir, const std::string& input) {
    writeFile(dir.file("stdin.txt"), input);
    std::string cmd = "cd '" + dir.path().string() +
                      "' && timeout 60 '" TOLVAN_EXE "' < stdin.txt > stdout.txt 2>&1";
    int raw = std::system(cmd.c_str());
    ProcessResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(dir.file("stdout.txt"));
    return r;
}

} // namespace

TEST(TolvanExecutable, EndOfInputAnswersEveryPause) {
    ScratchDir dir;
    writeFile(dir.file("THREEBUS.FLU"), threeBusCase());
    ProcessResult r = runTolvan(dir, "THREEBUS\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("EL CALCULO ITERATIVO HA FINALIZADO"), std::string::npos);
    EXPECT_FALSE(readFile(dir.file("THREEBUS.SAL")).empty());
}

TEST(TolvanExecutable, NoInputAtAllEndsWithTheMissingCaseMessage) {
    ScratchDir dir;
    ProcessResult r = runTolvan(dir, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("*** EL ARCHIVO DE DATOS NO EXISTE ***"), std::string::npos);
}

namespace {

// Runs tolvan in `dir` as runTolvan does and measures the peak resident
// memory of the run (in KiB: that of the process and of the program timeout
// waited for, whichever is larger).
ProcessResult runTolvanMeasured(const ScratchDir& dir, const std::string& input, long& peakKiB) {
    writeFile(dir.file("stdin.txt"), input);
    const std::string in = dir.file("stdin.txt"), out = dir.file("stdout.txt");
    const std::string folder = dir.path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int i = ::open(in.c_str(), O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || ::chdir(folder.c_str()) != 0 || ::dup2(i, 0) < 0 ||
            ::dup2(o, 1) < 0 || ::dup2(o, 2) < 0)
            ::_exit(126);
        ::execlp("timeout", "timeout", "60", TOLVAN_EXE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ProcessResult r;
    int raw = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &raw, 0, &usage) != pid) return r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    peakKiB = usage.ru_maxrss;
    return r;
}

} // namespace

TEST(TolvanExecutable, ACaseWithoutLineEndsIsNotReadIntoMemory) {
    // A sparse file of 1 GiB of zero bytes: its first record never ends.
    ScratchDir dir;
    writeFile(dir.file("BIG.FLU"), "");
    std::filesystem::resize_file(dir.file("BIG.FLU"), std::uintmax_t{1} << 30);
    writeFile(dir.file("SMALL.FLU"), "T1\nT2\nG\n  garbage\n");
    long bigKiB = -1, smallKiB = -1;
    const ProcessResult big = runTolvanMeasured(dir, "BIG\n", bigKiB);
    const ProcessResult small = runTolvanMeasured(dir, "SMALL\n", smallKiB);
    std::printf("peak resident memory: %ld KiB for 1 GiB without line ends, %ld KiB for a "
                "short case\n",
                bigKiB, smallKiB);
    EXPECT_EQ(big.status, 1) << big.out;
    EXPECT_NE(big.out.find("\n\n                 *** ERROR EN LOS DATOS GENERALES ***\n"),
              std::string::npos)
        << big.out;
    // The same error on a short case is the measure: the size of the file adds
    // nothing (a sanitizer build has a larger but equal start).
    EXPECT_EQ(small.status, 1) << small.out;
    EXPECT_GT(smallKiB, 0);
    EXPECT_LT(bigKiB, smallKiB + 16 * 1024);
}

TEST(TolvanExecutable, NonConvergenceExitsWithTwo) {
    ScratchDir dir;
    std::string t = threeBusCase();
    t.replace(t.find("     20."), 8, "      1.");
    writeFile(dir.file("C.FLU"), t);
    ProcessResult r = runTolvan(dir, "C\n\n\n\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(" ** No hubo convergencia **"), std::string::npos);
}

TEST(TolvanExecutable, NamesOfThirtyCharactersAreAcceptedAndLongerOnesRefused) {
    // Characters are counted, not bytes: "Ñ" is two bytes in UTF-8.
    for (const std::string& thirty : {std::string(30, 'N'), "PEÑA" + std::string(26, 'N')}) {
        ScratchDir dir;
        ProcessResult ok = runTolvan(dir, thirty + "\n");
        EXPECT_EQ(ok.status, 1) << thirty;
        EXPECT_NE(ok.out.find("NO EXISTE"), std::string::npos) << thirty;

        ProcessResult refused = runTolvan(dir, thirty + "N\n");
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.out.find(" ERROR: EL NOMBRE DEL ARCHIVO FUENTE\n SUPERA LOS  30 "
                                   "CARACTERES ADMITIDOS\n"),
                  std::string::npos)
            << thirty;
        EXPECT_EQ(refused.out.find("PRESIONE"), std::string::npos);
    }
    // The 30-character name with its extension fills the 34 columns of the history header.
    ScratchDir dir;
    const std::string name = "PEÑA" + std::string(26, 'N');
    writeFile(dir.file(name + ".FLU"), threeBusCase());
    ProcessResult r = runTolvan(dir, name + "\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(
        readFile(dir.file(name + ".ADF"))
            .rfind("// Archivo generado por el Tolvan 7.41, a partir del [" + name + ".FLU]\n", 0),
        0u);
}

TEST(TolvanExecutable, OutputFilesThatCannotBeCreatedAreNamedAndNothingIsEmptied) {
    ScratchDir dir;
    writeFile(dir.file("C.FLU"), threeBusCase());
    writeFile(dir.file("C.SAL"), "previous report\n");
    std::filesystem::create_directory(dir.file("C.AUX"));
    std::filesystem::create_directory(dir.file("C.ADF"));
    ProcessResult r = runTolvan(dir, "C\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("*** NO SE PUEDE CREAR EL ARCHIVO C.AUX"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("*** NO SE PUEDE CREAR EL ARCHIVO C.ADF"), std::string::npos) << r.out;
    // The earlier results stay as they were, and no new file is left behind.
    EXPECT_EQ(readFile(dir.file("C.SAL")), "previous report\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("C.VOL")));
}

TEST(TolvanExecutable, WriteErrorsNameEveryFileAndNoSuccessIsAnnounced) {
    // Files may not grow past 8 KiB: the report and the matrix listing of IEEE 14 fail.
    ScratchDir dir;
    writeFile(dir.file("IEEE14.FLU"), readFile(std::string(CURVIX_EXAMPLES_DIR) + "/IEEE14.FLU"));
    writeFile(dir.file("stdin.txt"), "IEEE14\n");
    const std::string cmd =
        "cd '" + dir.path().string() +
        "' && bash -c 'trap \"\" XFSZ; ulimit -f 8; exec timeout 60 \"$0\"' '" TOLVAN_EXE
        "' < stdin.txt > stdout.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string out = readFile(dir.file("stdout.txt"));
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw << out;
    EXPECT_EQ(readFile(dir.file("IEEE14.SAL")).size(), 8192u);
    EXPECT_NE(out.find("\n\n          *** ERROR AL ESCRIBIR EL ARCHIVO IEEE14.SAL ***\n"
                       "          *** ERROR AL ESCRIBIR EL ARCHIVO IEEE14.AUX ***\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("LOS RESULTADOS SE HAN ESCRITO"), std::string::npos);
    EXPECT_EQ(out.find("IEEE14.ADF"), std::string::npos);
}

namespace {

// A keyboard that types one line per read and, before each read, copies the
// output files as they are on disk at that moment.
class WatchingKeyboard : public std::streambuf {
public:
    WatchingKeyboard(std::vector<std::string> lines, std::function<void()> beforeRead)
        : lines_(std::move(lines)), beforeRead_(std::move(beforeRead)) {}

protected:
    int_type underflow() override {
        beforeRead_();
        if (next_ >= lines_.size()) return traits_type::eof();
        std::string& l = lines_[next_++];
        setg(l.data(), l.data(), l.data() + l.size());
        return traits_type::to_int_type(l[0]);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::function<void()> beforeRead_;
};

} // namespace

TEST(TolvanRun, TheFilesAreCompleteOnDiskWhenTheEndIsAnnounced) {
    // A run stopped at a pause (Ctrl-C) keeps what the files hold on disk then.
    ScratchDir dir;
    writeFile(dir.file("IEEE14.FLU"), readFile(std::string(CURVIX_EXAMPLES_DIR) + "/IEEE14.FLU"));
    const char* const ext[] = {".SAL", ".VOL", ".AUX", ".ADF"};
    std::ostringstream out;
    struct Seen {
        std::string console;
        std::string files[4];
    };
    std::vector<Seen> seen;
    WatchingKeyboard keys({"IEEE14\n", "\n", "\n", "\n"}, [&] {
        Seen s{out.str(), {}};
        for (int f = 0; f < 4; ++f)
            s.files[f] = readFile(dir.file(std::string("IEEE14") + ext[f]));
        seen.push_back(std::move(s));
    });
    std::istream in(&keys);
    lf::NewtonRaphson method;
    ASSERT_EQ(lf::runSolver(lf::kTolvan, method, in, out, dir.path()), lf::exitConverged)
        << out.str();
    ASSERT_EQ(seen.size(), 4u); // the answer and three pauses
    const Seen& last = seen.back();
    ASSERT_NE(last.console.find("**** LOS RESULTADOS SE HAN ESCRITO EN LOS ARCHIVOS ****"),
              std::string::npos);
    for (int f = 0; f < 4; ++f) {
        const std::string final = readFile(dir.file(std::string("IEEE14") + ext[f]));
        EXPECT_GT(final.size(), 8192u * (f == 0)) << ext[f];
        EXPECT_EQ(last.files[f], final) << ext[f];
        // At the earlier pauses each file holds the start of its final text.
        for (std::size_t p = 1; p + 1 < seen.size(); ++p)
            EXPECT_EQ(final.rfind(seen[p].files[f], 0), 0u) << ext[f] << " pause " << p;
    }
    EXPECT_NE(seen[1].files[0].find("TITULOS DEL CASO:"), std::string::npos);
    EXPECT_NE(seen[2].files[0].find("D A T O S   D E   B A R R A S"), std::string::npos);
}

namespace {

// Standard input from /dev/zero: no line end ever comes. It stops after
// 1 MiB, so that a reader without a bound ends as well, and counts the bytes
// it handed out.
class ZeroInput : public std::streambuf {
public:
    std::size_t taken() const { return taken_; }

protected:
    int_type underflow() override {
        if (taken_ >= (std::size_t{1} << 20)) return traits_type::eof();
        taken_ += sizeof block_;
        setg(block_, block_, block_ + sizeof block_);
        return 0;
    }

private:
    char block_[512] = {};
    std::size_t taken_ = 0;
};

} // namespace

TEST(TolvanRun, AnAnswerWithoutLineEndEndsTheRunWithAMessage) {
    ScratchDir dir;
    ZeroInput zeros;
    std::istream in(&zeros);
    std::ostringstream out;
    lf::NewtonRaphson method;
    EXPECT_EQ(lf::runSolver(lf::kTolvan, method, in, out, dir.path()), lf::exitError);
    const std::string end = "[.FLU]: \n\n          *** LA RESPUESTA SUPERA LOS 4096 BYTES "
                            "ADMITIDOS ***\n\n                  PRESIONE CUALQUIER TECLA PARA "
                            "PROSEGUIR\n";
    EXPECT_TRUE(out.str().ends_with(end)) << out.str();
    // The answer and the pause each read a little past the bound, no more.
    EXPECT_LT(zeros.taken(), 4 * lf::kMaxLineBytes);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(ReadmeExample, TheSolverExampleLeavesTheCheckoutClean) {
    // The README's commands, run in a copy of the parts of the checkout they use.
    std::istringstream readme(readFile(std::string(CURVIX_EXAMPLES_DIR) + "/../README.md"));
    std::string commands;
    bool inExample = false;
    for (std::string l; std::getline(readme, l);) {
        if (l.find("Try, from the checkout") != std::string::npos)
            inExample = true;
        else if (inExample && l.rfind("      ", 0) == 0)
            commands += l.substr(6) + "\n";
        else if (inExample && !commands.empty())
            break;
    }
    ASSERT_NE(commands.find("build/release/loadflow/tolvan"), std::string::npos) << commands;
    ScratchDir dir;
    // The results go to a new folder of the user's own, made under TMPDIR.
    const std::filesystem::path checkout = dir.path() / "checkout", tmp = dir.path() / "tmp";
    std::filesystem::create_directories(tmp);
    std::filesystem::create_directories(checkout / "examples");
    std::filesystem::create_directories(checkout / "build/release/loadflow");
    std::filesystem::copy_file(std::string(CURVIX_EXAMPLES_DIR) + "/IEEE14.FLU",
                               checkout / "examples/IEEE14.FLU");
    std::filesystem::create_symlink(TOLVAN_EXE, checkout / "build/release/loadflow/tolvan");
    writeFile(dir.file("commands.sh"), commands);
    const std::string run = "cd '" + checkout.string() + "' && TMPDIR='" + tmp.string() +
                            "' timeout 60 bash '" + dir.file("commands.sh") + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << commands;

    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(checkout / "examples"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"IEEE14.FLU"});
    std::vector<std::filesystem::path> made;
    for (const auto& e : std::filesystem::directory_iterator(tmp))
        made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u) << commands;
    EXPECT_EQ(std::filesystem::status(made[0]).permissions(), std::filesystem::perms::owner_all);
    EXPECT_NE(readFile((made[0] / "IEEE14.SAL").string()).find("FIN DEL CASO"), std::string::npos);
}
