// Runs the built ombrelix-calc as a user would: operands, standard input,
// options, exit statuses and what goes to which stream.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// Files of one test process, so that parallel runs do not share them.
struct WorkDir {
  WorkDir() {
    std::string pattern = testing::TempDir() + "calc_cli_XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern + "/";
  }
  ~WorkDir() {
    for (const char* name : {"calc_in.txt", "calc_out.txt", "calc_err.txt"}) {
      std::remove((path + name).c_str());
    }
    rmdir(path.c_str());
  }
  std::string path;
};

struct CalcRun {
  int status = -1;
  std::string out;
  std::string err;
  // The tool's own peak resident memory, read while its standard input is
  // still open (runs fed through a pipe only); -1 when it could not be read.
  long peakResidentKb = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the tool's standard input through a pipe while it runs.
using Feed = std::function<void(int fd)>;

// The high-water mark of the process's memory. Not the wait status's
// ru_maxrss: the kernel counts in it the memory the spawning process had
// when the tool's program replaced it, all of a sanitizer's shadow and
// quarantine in a sanitizer build of this test.
long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, 6, "VmHWM:") == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Runs the tool with `args`, standard input from `inPath` or, when `feed` is
// given, from a pipe it writes, and standard output into `outPath`.
CalcRun Spawn(const std::vector<std::string>& args, const std::string& inPath, const Feed& feed,
              const std::string& outPath, const std::string& errPath) {
  CalcRun run;
  int pipeFds[2] = {-1, -1};
  if (feed && pipe2(pipeFds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make a pipe";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (feed) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> argv{const_cast<char*>(OMBRELIX_CALC_PATH)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, OMBRELIX_CALC_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (feed) {
    close(pipeFds[0]);
    if (spawned == 0) {
      feed(pipeFds[1]);
      run.peakResidentKb = PeakResidentKb(pid);
    }
    close(pipeFds[1]);
  }
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << OMBRELIX_CALC_PATH;
    return run;
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return run;
}

const WorkDir& Work() {
  static const WorkDir work;
  return work;
}

// Runs the tool with `args`, `input` on standard input (or the file `inputPath`
// when given) and standard output into `outputPath` (a temporary file by default).
CalcRun RunCalc(const std::vector<std::string>& args, const std::string& input = "",
                const char* inputPath = nullptr, const char* outputPath = nullptr) {
  const std::string& dir = Work().path;
  const std::string inPath = inputPath ? inputPath : dir + "calc_in.txt";
  const std::string outPath = outputPath ? outputPath : dir + "calc_out.txt";
  const std::string errPath = dir + "calc_err.txt";
  if (!inputPath) std::ofstream(inPath, std::ios::binary) << input;
  CalcRun run = Spawn(args, inPath, nullptr, outPath, errPath);
  if (!outputPath) run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

// The same with standard input written by `feed` through a pipe, for inputs
// too large to keep in a file.
CalcRun RunCalcFed(const std::vector<std::string>& args, const Feed& feed) {
  const std::string& dir = Work().path;
  const std::string outPath = dir + "calc_out.txt";
  const std::string errPath = dir + "calc_err.txt";
  // A tool that stops reading must fail the checks, not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  CalcRun run = Spawn(args, std::string(), feed, outPath, errPath);
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

// Writes `count` bytes `c`, then `tail`; stops when the reader has gone.
Feed Bytes(std::size_t count, char c, std::string tail) {
  return [count, c, tail](int fd) {
    const std::string chunk(std::size_t{1} << 20, c);
    auto writeAll = [fd](const char* data, std::size_t size) {
      while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
      }
      return true;
    };
    for (std::size_t left = count; left > 0;) {
      const std::size_t n = left < chunk.size() ? left : chunk.size();
      if (!writeAll(chunk.data(), n)) return;
      left -= n;
    }
    writeAll(tail.data(), tail.size());
  };
}

// Long runs of one character shown as a count, to keep failure reports short.
std::string Compact(const std::string& text) {
  std::string compact;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == text[i]) ++run;
    if (run >= 16) {
      compact += "<" + std::to_string(run) + " x '" + text[i] + "'>";
    } else {
      compact.append(text, i, run);
    }
    i += run;
  }
  return compact;
}

const std::vector<std::string> kDollar = {"--currency-symbol=$",  "--positive-pattern=0",
                                          "--negative-pattern=0", "--group-separator=,",
                                          "--decimal-point=.",    "--currency-digits=2"};
const std::vector<std::string> kEuro = {"--currency-symbol=EUR", "--positive-pattern=3",
                                        "--negative-pattern=8",  "--group-separator=.",
                                        "--decimal-point=,",     "--currency-digits=2"};
const std::vector<std::string> kNoDecimals = {"--currency-symbol=",   "--positive-pattern=0",
                                              "--negative-pattern=0", "--group-separator=,",
                                              "--decimal-point=.",    "--currency-digits=0"};

std::vector<std::string> With(std::vector<std::string> options,
                              std::initializer_list<std::string> more) {
  options.insert(options.end(), more);
  return options;
}

struct TaxCase {
  const std::vector<std::string>* options;
  std::string amount;
  std::string rate;
  std::string tax;
  std::string total;
};

const TaxCase kTaxCases[] = {
    {&kDollar, "100", "6", "$6.00", "$106.00"},
    {&kDollar, "1", "6", "$0.06", "$1.06"},
    {&kDollar, "19.99", "8.25", "$1.65", "$21.64"},
    {&kDollar, "1234567.89", "8.25", "$101,851.86", "$1,336,419.75"},
    {&kDollar, "1", "0.01", "$0.01", "$1.01"},
    {&kDollar, "1", "0.009", "$0.00", "$1.00"},
    {&kDollar, "1.00", "8.01", "$0.08", "$1.08"},
    {&kDollar, "1.82", "5.5", "$0.10", "$1.92"},
    {&kDollar, "0.00", "0.00", "$0.00", "$0.00"},
    {&kDollar, "50", "0", "$0.00", "$50.00"},
    {&kDollar, "-100", "6", "($6.00)", "($106.00)"},
    {&kDollar, "-0.1", "7", "($0.00)", "($0.10)"},
    {&kDollar, "1e15", "10", "$100,000,000,000,000.01", "$1,100,000,000,000,000.00"},
    {&kDollar, "1152921504606846976", "0", "$0.00", "1.15292150460684698E18"},
    {&kDollar, "-1152921504606846976", "0", "$0.00", "-1.15292150460684698E18"},
    {&kDollar, "1152921504606846976", "6", "$69,175,290,276,410,818.60", "1.22209679488325779E18"},
    {&kDollar, "1e38", "100", "9.99999999999918186E37", "1.99999999999983637E38"},
    {&kEuro, "100", "6", "6,00 EUR", "106,00 EUR"},
    {&kEuro, "-100", "6", "-6,00 EUR", "-106,00 EUR"},
    {&kNoDecimals, "1.00", "8.01", "0", "1"},
    {&kNoDecimals, "100", "6", "6", "106"},
};

TEST(CalcCli, OperandsGiveTaxAndTotal) {
  for (const TaxCase& c : kTaxCases) {
    const CalcRun run = RunCalc(With(*c.options, {c.amount, c.rate}));
    EXPECT_EQ(run.status, 0) << c.amount << " at " << c.rate;
    EXPECT_EQ(run.out, c.tax + "\t" + c.total + "\n") << c.amount << " at " << c.rate;
    EXPECT_EQ(run.err, "");
  }
}

TEST(CalcCli, StandardInputAnswersEveryLine) {
  std::string input;
  std::string expected;
  for (const TaxCase& c : kTaxCases) {
    if (c.options != &kDollar) continue;
    input += c.amount + "\t" + c.rate + "\n";
    expected += c.tax + "\t" + c.total + "\n";
  }
  const CalcRun run = RunCalc(kDollar, input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

TEST(CalcCli, StandardInputLineForms) {
  using namespace std::string_literals;  // the texts hold a NUL
  const std::string input =
      "100\t6\r\n"     // CRLF
      "abc\txyz\n"     // the amount is read first
      "100\tabc\r\n"   // the rate's error, without the CR
      "100\n"          // no tab: an empty rate
      "\n"             // empty line: an empty amount
      "1e40\t6\n"      // overflow
      "6\t-1e39\n"     // overflow of the rate
      "7\t6\t1\n"      // a second tab belongs to the rate, written escaped
      "1\t6\r\r\n"     // only one CR is dropped
      "5\0\t6\n"       // a NUL is quoted whole, not cut off
      "19.99\t8.25"s;  // last line without LF
  const std::string expected =
      "$6.00\t$106.00\n"
      "error\t'abc' is not a valid floating point value.\n"
      "error\t'abc' is not a valid floating point value.\n"
      "error\t'' is not a valid floating point value.\n"
      "error\t'' is not a valid floating point value.\n"
      "error\tFloating point overflow.\n"
      "error\tFloating point overflow.\n"
      "error\t'6\\t1' is not a valid floating point value.\n"
      "error\t'6\\r' is not a valid floating point value.\n"
      "error\t'5\\0' is not a valid floating point value.\n"
      "$1.65\t$21.64\n"s;
  const CalcRun run = RunCalc(kDollar, input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
}

constexpr std::size_t kMaxLine = std::size_t{1} << 20;
const std::string kLineTooLong = "error\tLine longer than 1048576 bytes.\n";

TEST(CalcCli, StandardInputLongLines) {
  // Lines longer than one read, at and past the longest line answered, and
  // messages too long for their buffer.
  const std::string longest = std::string(kMaxLine - 5, ' ') + "100\t6";
  const std::string longText(5000, 'x');
  const CalcRun run = RunCalc(kDollar, longest + "\n" + longest + "\r\n" + " " + longest + "\n" +
                                           longest + "\r\r\n" + longText + "\t6\n" +
                                           std::string(4058, 'x') + "\n1\t6\n" + " " + longest);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Compact(run.out), Compact("$6.00\t$106.00\n"
                                      "$6.00\t$106.00\n" +
                                      kLineTooLong + kLineTooLong +
                                      "error\tFormat result longer than 4096 characters.\n"
                                      "error\t'" +
                                      std::string(4058, 'x') +
                                      "' is not a valid floating point value.\n"
                                      "$0.06\t$1.06\n" +
                                      kLineTooLong));
}

// Guards the answers' buffer, written out whenever it fills: answers of
// many lengths, crossing its end many times, come whole and in order, also
// where a symbol too long for the usual texts has each line made apart.
TEST(CalcCli, ManyAnswersComeWholeAndInOrder) {
  const std::string control(4000, '\x01');
  std::string escaped;
  for (std::size_t i = 0; i < control.size(); ++i) escaped += "\\x01";
  for (const std::string& symbol : {std::string("$"), std::string(255, 'S')}) {
    std::vector<std::string> options = kDollar;
    options[0] = "--currency-symbol=" + symbol;
    std::string input;
    std::string expected;
    for (int i = 0; i < 6000; ++i) {
      if (i % 97 == 0) {
        input += control + "\t6\n";
        expected += "error\t'" + escaped + "' is not a valid floating point value.\n";
      } else if (i % 2 != 0) {
        input += "100\t6\n";
        expected += symbol + "6.00\t" + symbol + "106.00\n";
      } else {
        input += "-1234567.89\t8.25\r\n";
        expected += "(" + symbol + "101,851.85)\t(" + symbol + "1,336,419.74)\n";
      }
    }
    const CalcRun run = RunCalc(options, input);
    EXPECT_EQ(run.status, 0);
    const auto differ =
        std::mismatch(expected.begin(), expected.end(), run.out.begin(), run.out.end());
    EXPECT_TRUE(run.out == expected)
        << symbol.size() << "-byte symbol: " << run.out.size() << " bytes against "
        << expected.size() << ", first difference at " << (differ.first - expected.begin());
  }
}

// A line without end used to be kept whole: memory and time grew with it
// until allocation failed.
TEST(CalcCli, EndlessLineIsAnsweredOnceInBoundedMemory) {
  constexpr std::size_t kStream = std::size_t{256} << 20;
  struct {
    char fill;
    std::string tail;
    std::string out;
  } const cases[] = {
      {'\0', "\n1\t6\n", kLineTooLong + "$0.06\t$1.06\n"},
      {'7', "", kLineTooLong},
      {'\t', "\r\n\n", kLineTooLong + "error\t'' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalcFed(kDollar, Bytes(kStream, c.fill, c.tail));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_GT(run.peakResidentKb, 0) << "the tool's memory was not read";
    EXPECT_LT(run.peakResidentKb, 32 * 1024) << "of a " << (kStream >> 20) << " MB line";
  }
}

// The echoed text used to be written byte for byte, so a tab or a CR in it
// broke the two fields of the error line.
TEST(CalcCli, QuotedTextIsEscaped) {
  using namespace std::string_literals;
  struct {
    std::string text;
    std::string written;
  } const cases[] = {
      {"a\tb", "a\\tb"},
      {"a\rb", "a\\rb"},
      {"a\0b"s, "a\\0b"},
      {"a\\b", "a\\\\b"},
      {"\\t", "\\\\t"},
      {"\x01\x1F\x7F\x1B", "\\x01\\x1F\\x7F\\x1B"},
      {"\0"s + "5", "\\05"},
      // Bytes of the ANSI code page and plain text stay as they are.
      {"12,50 \x80 \xE9 \xFF", "12,50 \x80 \xE9 \xFF"},
  };
  for (const auto& c : cases) {
    const std::string message = "'" + c.written + "' is not a valid floating point value.";
    // As the rate of a line, and as an operand on standard error.
    const CalcRun line = RunCalc(kDollar, "1\t" + c.text + "\n");
    EXPECT_EQ(line.out, "error\t" + message + "\n") << c.written;
    EXPECT_EQ(std::count(line.out.begin(), line.out.end(), '\t'), 1) << c.written;
    if (c.text.find('\0') != std::string::npos) continue;
    const CalcRun operand = RunCalc(With(kDollar, {"1", c.text}));
    EXPECT_EQ(operand.status, 1);
    EXPECT_EQ(operand.err, message + "\n") << c.written;
  }
  // An operand may hold a line feed, a line of standard input never does.
  EXPECT_EQ(RunCalc(With(kDollar, {"1\n2", "6"})).err,
            "'1\\n2' is not a valid floating point value.\n");
}

TEST(CalcCli, ErrorsGoToStandardErrorWithStatusOne) {
  struct {
    std::vector<std::string> operands;
    std::string message;
  } const cases[] = {
      {{"abc", "xyz"}, "'abc' is not a valid floating point value.\n"},
      {{"100", "6%"}, "'6%' is not a valid floating point value.\n"},
      {{"1,000", "6"}, "'1,000' is not a valid floating point value.\n"},
      {{"1e40", "6"}, "Floating point overflow.\n"},
      {{"6", "-1e39"}, "Floating point overflow.\n"},
      {{"", "6"}, "'' is not a valid floating point value.\n"},
      {{"1", std::string(4058, '%')},
       "'" + std::string(4058, '%') + "' is not a valid floating point value.\n"},
      {{"1", std::string(4059, '%')}, "Format result longer than 4096 characters.\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(With(kDollar, {c.operands[0], c.operands[1]}));
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(CalcCli, OptionsAndOperands) {
  struct {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {With(kDollar, {"--", "-100", "6"}), "($6.00)\t($106.00)\n"},
      {With(kDollar, {"-.5", "--currency-symbol=", "100"}), "(0.50)\t(1.00)\n"},
      // With the decimal point "," the rate 7,5 is seven and a half.
      {With(kEuro, {"2", "7,5"}), "0,15 EUR\t2,15 EUR\n"},
      // An empty group separator means none.
      {With(kDollar, {"--group-separator=", "1234567.89", "8.25"}), "$101851.86\t$1336419.75\n"},
      // Patterns beyond the table act as its last entry.
      {With(kDollar, {"--positive-pattern=255", "--negative-pattern=16", "-100", "6"}),
       "(6.00 $)\t(106.00 $)\n"},
      // An empty decimal point is the usual one.
      {With(kEuro, {"--decimal-point=", "1.5", "2"}), "0.03 EUR\t1.53 EUR\n"},
      {With(kDollar, {"--currency-digits=", "100", "6"}), "$6\t$106\n"},
      {With(kDollar, {"--currency-digits=007", "1", "6"}), "$0.0649000\t$1.0649000\n"},
      // A decimal point "." only by being empty keeps a group separator "."
      // from standing beside it, as --help says.
      {With(kDollar, {"--group-separator=.", "--decimal-point=", "1234.5", "0"}),
       "$0.00\t$1,234.50\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, 0) << c.out << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(CalcCli, UsageErrorsExitTwo) {
  struct {
    std::vector<std::string> args;
    std::string mentions;
  } const cases[] = {
      {{"100"}, "RATE is missing"},
      {{"1", "2", "3"}, "too many operands"},
      {{"--bogus", "1", "2"}, "unknown option '--bogus'"},
      {{"--currency-digits=x"}, "invalid number 'x' for --currency-digits"},
      {{"--currency-digits=-1"}, "invalid number '-1'"},
      {{"--negative-pattern=256"}, "out of range"},
      {{"--negative-pattern=99999999999999999999"}, "out of range"},
      {{"--group-separator=" + std::string(256, ',')}, "--group-separator takes at most 255 bytes"},
      {{"--decimal-point"}, "--decimal-point needs a value"},
      {{"--currency-symbol=" + std::string(256, 'S')}, "at most 255 bytes"},
      // A tab or line end in a currency text used to split the two-field line.
      {{"--currency-symbol=\t", "100", "6"}, "--currency-symbol cannot hold a tab"},
      {{"--currency-symbol=US\n$", "100", "6"}, "--currency-symbol cannot hold a tab"},
      {{"--currency-symbol=$\r"}, "--currency-symbol cannot hold a tab"},
      {{"--group-separator=\t"}, "--group-separator cannot hold a tab"},
      {{"--decimal-point=\n"}, "--decimal-point cannot hold a tab"},
      {{"--show-settings", "100", "6"}, "--show-settings takes no AMOUNT or RATE"},
      {{"--show-settings=1"}, "takes no value"},
      {{"--version=2"}, "takes no value"},
      {{"--", "--help"}, "RATE is missing"},
      // Separators a text could be read by in two ways used to be taken:
      // with the decimal point "e", 1e5 read as 1.5.
      {{"--decimal-point=e", "1e5", "6"}, "--decimal-point cannot hold a digit, E, e, +, -"},
      {{"--decimal-point=E"}, "--decimal-point cannot hold"},
      {{"--decimal-point=5"}, "--decimal-point cannot hold"},
      {{"--decimal-point=+"}, "--decimal-point cannot hold"},
      {{"--decimal-point=-"}, "--decimal-point cannot hold"},
      {{"--decimal-point= "}, "--decimal-point cannot hold"},
      {{"--decimal-point=,0"}, "--decimal-point cannot hold"},
      {{"--group-separator= "}, "--group-separator cannot hold"},
      {{"--group-separator=1"}, "--group-separator cannot hold"},
      {{"--group-separator=x-"}, "--group-separator cannot hold"},
      {{"--group-separator=e"}, "--group-separator cannot hold"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args, "100\t6\n");
    EXPECT_EQ(run.status, 2) << c.mentions;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
  }
}

// An argument beginning with "-" used to be AMOUNT or RATE whatever followed,
// so "-h" and "-x" were read as amounts.
TEST(CalcCli, ArgumentsBeginningWithADash) {
  struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;  // what standard error mentions
  } const cases[] = {
      {With(kDollar, {"-x", "100", "6"}), 2, "", "unknown option '-x'"},
      {With(kDollar, {"100", "-x"}), 2, "", "unknown option '-x'"},
      {With(kDollar, {"-", "6"}), 2, "", "unknown option '-'"},
      {With(kDollar, {"-e5", "6"}), 2, "", "unknown option '-e5'"},
      {With(kDollar, {"- 5", "6"}), 2, "", "unknown option '- 5'"},
      {With(kDollar, {"-help"}), 2, "", "unknown option '-help'"},
      {With(kDollar, {"-x", "--show-settings"}), 2, "", "unknown option '-x'"},
      // The decimal point in effect decides: "-.5" is no number where it is ",".
      {With(kEuro, {"-.5", "10"}), 2, "", "unknown option '-.5'"},
      {With(kEuro, {"-,5", "10"}), 0, "-0,05 EUR\t-0,55 EUR\n", ""},
      {With(kDollar, {"-.5", "10"}), 0, "($0.05)\t($0.55)\n", ""},
      {With(kDollar, {"-1e1", "-6"}), 0, "$0.60\t($9.40)\n", ""},
      {With(kDollar, {"--decimal-point=\xD9\xAB", "-\xD9\xAB" "5", "10"}), 0,
       "($0\xD9\xAB" "05)\t($0\xD9\xAB" "55)\n", ""},
      // A digit after the "-" makes a number, a mistyped one told as such.
      {With(kDollar, {"-1x", "6"}), 1, "", "'-1x' is not a valid floating point value."},
      // After "--" every argument is AMOUNT or RATE.
      {With(kDollar, {"--", "-x", "6"}), 1, "", "'-x' is not a valid floating point value."},
      {With(kDollar, {"--", "-h", "6"}), 1, "", "'-h' is not a valid floating point value."},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args, "100\t6\n");
    EXPECT_EQ(run.status, c.status) << c.err << c.out;
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    if (c.status == 2) {
      EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
  }

  // -h is --help, whatever comes before or after it.
  const std::string help = RunCalc({"--help"}).out;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-h"}, With(kDollar, {"100", "-h", "--bogus"})}) {
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, help);
    EXPECT_EQ(run.err, "");
  }
}

// The separators were one byte each, so that no option could give the
// system's U+2019 (de_CH) or U+202F (fr_FR).
TEST(CalcCli, SeparatorsOfSeveralBytes) {
  const std::string nnbsp = "\xE2\x80\xAF";       // U+202F
  const std::string apostrophe = "\xE2\x80\x99";  // U+2019
  const std::string arabicPoint = "\xD9\xAB";      // U+066B
  const std::string longSeparator(40, '~');
  std::string longTotal = "$1";
  for (int group = 0; group < 5; ++group) longTotal += longSeparator + "000";
  longTotal += ".00";
  struct {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {With(kEuro, {"--group-separator=" + nnbsp, "--currency-symbol=\xE2\x82\xAC",
                    "1234567,5", "0"}),
       "0,00 \xE2\x82\xAC\t1" + nnbsp + "234" + nnbsp + "567,50 \xE2\x82\xAC\n"},
      {With(kDollar, {"--group-separator=" + apostrophe, "--currency-symbol=CHF",
                      "--positive-pattern=2", "1234567.5", "0"}),
       "CHF 0.00\tCHF 1" + apostrophe + "234" + apostrophe + "567.50\n"},
      // The decimal point of the operands too.
      {With(kDollar, {"--decimal-point=" + arabicPoint, "2" + arabicPoint + "5", "10"}),
       "$0" + arabicPoint + "25\t$2" + arabicPoint + "75\n"},
      {With(kDollar, {"--decimal-point=" + arabicPoint, "2.5", "10"}),
       ""},
      // A currency text far longer than most.
      {With(kDollar, {"--group-separator=" + longSeparator, "1e15", "0"}),
       "$0.00\t" + longTotal + "\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, c.out.empty() ? 1 : 0) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
}

const std::string kEuroSettings =
    "--currency-symbol=EUR\n--positive-pattern=3\n--negative-pattern=8\n"
    "--group-separator=.\n--decimal-point=,\n--currency-digits=2\n";

TEST(CalcCli, ShowSettingsWritesTheOptionsInEffect) {
  struct {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {With(kEuro, {"--show-settings"}), kEuroSettings},
      // Options after it count too; a pattern beyond the table is its last.
      {[] {
         std::vector<std::string> args{"--show-settings"};
         args.insert(args.end(), kEuro.begin(), kEuro.end());
         return args;
       }(),
       kEuroSettings},
      {With(kEuro, {"--positive-pattern=200", "--negative-pattern=16", "--show-settings"}),
       "--currency-symbol=EUR\n--positive-pattern=3\n--negative-pattern=15\n"
       "--group-separator=.\n--decimal-point=,\n--currency-digits=2\n"},
      // Read as the system's items are: an empty decimal point is ".", an
      // empty group separator none.
      {With(kDollar, {"--decimal-point=", "--group-separator=", "--currency-symbol=\xE2\x82\xAC",
                      "--show-settings"}),
       "--currency-symbol=\xE2\x82\xAC\n--positive-pattern=0\n--negative-pattern=0\n"
       "--group-separator=\n--decimal-point=.\n--currency-digits=2\n"},
  };
  for (const auto& c : cases) {
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

// Sets an environment variable for the tools started in one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
      had_ = true;
    }
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// Run also under locales whose separators take several bytes (CMakeLists.txt).
TEST(CalcCli, ShowSettingsReproducesTheSystem) {
  const CalcRun shown = RunCalc({"--show-settings"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  std::vector<std::string> saved;
  std::istringstream lines(shown.out);
  for (std::string line; std::getline(lines, line);) saved.push_back(line);
  ASSERT_EQ(saved.size(), 6u) << shown.out;

  // Amounts in the system's own decimal point, as a user types them.
  const std::string point = saved[4].substr(saved[4].find('=') + 1);
  const std::string input = "1234567" + point + "89\t8" + point + "25\n-100\t6\n1e15\t10\n" +
                            "0" + point + "5\t7\nabc\t6\n";
  const CalcRun system = RunCalc({}, input);
  ASSERT_EQ(system.status, 0) << system.err;
  ScopedEnv cLocale("LC_ALL", "C");
  const CalcRun reproduced = RunCalc(saved, input);
  EXPECT_EQ(reproduced.status, 0) << reproduced.err;
  EXPECT_EQ(reproduced.out, system.out) << shown.out;
}

TEST(CalcCli, HelpAndVersion) {
  const CalcRun version = RunCalc({"--version", "1"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ombrelix-calc 1.0\n");

  const CalcRun help = RunCalc({"--help", "--bogus"});
  EXPECT_EQ(help.status, 0);
  for (const char* topic :
       {"Usage:", "AMOUNT<TAB>RATE", "error<TAB>", "--currency-symbol=TEXT", "--positive-pattern=N",
        "--negative-pattern=N", "--group-separator=TEXT", "--decimal-point=TEXT",
        "--currency-digits=N", "--show-settings", "-100", "-h, --help", "Exit status"}) {
    EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
  }
}

TEST(CalcCli, ReadAndWriteFailuresExitOne) {
  const CalcRun unwritable = RunCalc(With(kDollar, {"100", "6"}), "", nullptr, "/dev/full");
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;

  const CalcRun lines = RunCalc(kDollar, "100\t6\n", nullptr, "/dev/full");
  EXPECT_EQ(lines.status, 1);
  EXPECT_NE(lines.err.find("cannot write"), std::string::npos) << lines.err;

  // A directory opens but cannot be read.
  const CalcRun unreadable = RunCalc(kDollar, "", testing::TempDir().c_str());
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.err.find("cannot read"), std::string::npos) << unreadable.err;
}

}  // namespace
