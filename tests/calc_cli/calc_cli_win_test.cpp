// ombrelix-calc.exe under Windows: the bytes of the ANSI code page to files,
// wide characters to a console, binary standard streams.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The text of `wide` in the ANSI code page, as the tool writes it to a file.
std::string Ansi(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

const std::wstring kDollarOptions =
    L" --currency-symbol=$ --positive-pattern=0 --negative-pattern=0 --group-separator=,"
    L" --decimal-point=. --currency-digits=2";

// A file of the test, inheritable, removed when the handle closes.
HANDLE TempFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  const std::wstring path = std::wstring(dir) + name + std::to_wstring(GetCurrentProcessId());
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

struct CalcRun {
  DWORD status = 0xFFFFFFFF;
  std::string out;
};

// Runs the tool with `args` (each with its leading space), standard input
// from `input`, and standard output into `output` when given, else a file
// whose bytes are returned.
CalcRun RunCalc(const std::wstring& args, const std::string& input,
                HANDLE output = INVALID_HANDLE_VALUE) {
  CalcRun run;
  const HANDLE in = TempFile(L"calc_in");
  DWORD written = 0;
  WriteFile(in, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  SetFilePointer(in, 0, nullptr, FILE_BEGIN);
  const HANDLE outFile = output == INVALID_HANDLE_VALUE ? TempFile(L"calc_out") : output;
  const HANDLE err = TempFile(L"calc_err");

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = outFile;
  startup.hStdError = err;
  const std::wstring path = L"" OMBRELIX_CALC_PATH;
  std::wstring commandLine = L"\"" + path + L"\"" + args;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    ADD_FAILURE() << "cannot start " << OMBRELIX_CALC_PATH << ": " << GetLastError();
  } else {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (output == INVALID_HANDLE_VALUE) {
    run.out.resize(GetFileSize(outFile, nullptr));
    SetFilePointer(outFile, 0, nullptr, FILE_BEGIN);
    DWORD read = 0;
    ReadFile(outFile, run.out.data(), static_cast<DWORD>(run.out.size()), &read, nullptr);
    run.out.resize(read);
    CloseHandle(outFile);
  }
  CloseHandle(err);
  CloseHandle(in);
  return run;
}

TEST(CalcCliWin, FilesGetTheBytesOfTheAnsiCodePage) {
  const std::wstring euro = L"\u20AC";
  const CalcRun run = RunCalc(kDollarOptions + L" --currency-symbol=" + euro + L" 100 6", "");
  EXPECT_EQ(run.status, 0u);
  EXPECT_EQ(run.out, Ansi(euro + L"6.00\t" + euro + L"106.00\n"));
}

// A separator was one byte, so no option gave one of several characters of
// the ANSI code page.
TEST(CalcCliWin, SeparatorsOfSeveralCharacters) {
  const std::wstring group = L"\u00A0\u2019";
  const CalcRun run =
      RunCalc(kDollarOptions + L" --group-separator=" + group + L" --decimal-point=,, 1234567 0", "");
  EXPECT_EQ(run.status, 0u);
  EXPECT_EQ(run.out, Ansi(L"$0,,00\t$1" + group + L"234" + group + L"567,,00\n"));
}

TEST(CalcCliWin, StandardInputIsReadAndWrittenAsBytes) {
  // A line longer than the longest answered, CRLF and LF line ends, and the
  // escapes of a quoted text; no LF becomes CRLF.
  const std::string input = std::string(std::size_t{3} << 20, '9') + "\r\n100\t6\r\n1\t6\tx\x1A\n";
  const CalcRun run = RunCalc(kDollarOptions, input);
  EXPECT_EQ(run.status, 0u);
  EXPECT_EQ(run.out,
            "error\tLine longer than 1048576 bytes.\n"
            "$6.00\t$106.00\n"
            "error\t'6\\tx\\x1A' is not a valid floating point value.\n");
  EXPECT_EQ(RunCalc(kDollarOptions + L" abc 6", "").status, 1u);
  EXPECT_EQ(RunCalc(L" --bogus", "").status, 2u);
}

// Bytes of the ANSI code page written to a console were shown in the
// console's own code page: the euro sign came out as another letter.
TEST(CalcCliWin, ConsoleShowsTheCurrencySymbol) {
  // A console of its own with a screen buffer to read back, whatever console
  // (or none) the test was started with.
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << GetLastError();
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                &inherit, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE) << GetLastError();
  const CalcRun run = RunCalc(kDollarOptions + L" --currency-symbol=\u20AC 100 6", "", screen);
  EXPECT_EQ(run.status, 0u);
  std::vector<wchar_t> shown(16);
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                          COORD{0, 0}, &read));
  EXPECT_EQ(std::wstring(shown.data(), 5), L"\u20AC6.00");
  CloseHandle(screen);
}

}  // namespace
