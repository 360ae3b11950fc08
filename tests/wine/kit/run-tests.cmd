@echo off
rem run-tests.cmd: the Tolvar test kit's runner, for any Windows, with nothing but cmd.exe. It
rem runs every case of the test host (Tamsel.exe with the shipped Tolvar.dll beside this file)
rem and every test program of the kit, each in a folder of its own under work\, made afresh,
rem and writes results.txt beside this file (CR LF): when and on what Windows it ran, one line
rem a case or program (passed; failed and where: for a case the first line of its report that
rem differs from its transcript; not run; known to differ under Wine), the count, and what each
rem failed one printed. It prints "N passed, N failed" and exits with 0 when every one passed,
rem 1 when one did not, 2 when it cannot run (a name tests.txt lacks, a folder it cannot
rem write, a work\ it cannot remove).
rem   run-tests.cmd [NAME...]   only the cases and programs of those names (tests.txt)
rem It writes nothing outside this folder, and names every path from this file's own folder,
rem never from the current one. The work\ of an earlier run is removed by the host
rem (Tamsel.exe --remove), through the long forms of its paths, which reach past MAX_PATH
rem where rd /s stops (and where Wine's rd may empty the current folder instead), and only
rem when it holds the mark this runner puts there.
rem Under Wine (the key HKLM\Software\Wine is there) a case known to differ there is counted
rem apart when it ran and its report differed, as it does there; otherwise it is what it is.
rem At the end it waits for a key, so that the window of a double click stays open
rem ("run-tests.cmd < nul" does not wait).
setlocal
set "KIT=%~dp0"
set "KIT=%KIT:~0,-1%"
set "LIST=%KIT%\tests.txt"
set "RESULTS=%KIT%\results.txt"
set "WORK=%KIT%\work"
set "MARK=made-by-run-tests.txt"
set "REMOVER=%KIT%\hosts\tamsel\Tamsel.exe"
rem The test programs find the kit's fixtures and the shipped DLL through these.
set "TOLVAR_FIXTURES=%KIT%\fixtures"
set "TOLVAR_DLL=%KIT%\Tolvar.dll"
set "ONLY= %* "
set /a passed=0, failed=0, notrun=0, differs=0
set "failures="
if not exist "%LIST%" goto :not_the_kit
if not exist "%REMOVER%" goto :not_the_kit

set "unknown="
for %%N in (%*) do call :known %%N
if defined unknown exit /b 2

rem A file written and read back: a failed redirection leaves errorlevel as it was under
rem Wine, so only what the folder holds afterwards tells.
set "PROBE=%KIT%\write-probe.txt"
set "token=%RANDOM%-%RANDOM%-%RANDOM%"
set "probed="
>"%PROBE%" echo %token%
if exist "%PROBE%" set /p probed=<"%PROBE%"
del "%PROBE%" >nul 2>&1
if not "%probed%"=="%token%" goto :cannot_write

if not exist "%WORK%\" goto :make_work
"%REMOVER%" --remove "%WORK%" >nul 2>&1
if exist "%WORK%\" goto :cannot_remove
:make_work
mkdir "%WORK%" >nul 2>&1
>"%WORK%\%MARK%" echo This folder is run-tests.cmd's, made by each of its runs and removed by the next.
if not exist "%WORK%\%MARK%" goto :cannot_write

set "wine=yes"
reg query HKLM\Software\Wine >nul 2>&1
if errorlevel 1 set "wine=no"
set "winver=?"
for /f "delims=" %%V in ('ver') do set "winver=%%V"
set "product=?"
set "edition=?"
for /f "tokens=1,2,*" %%A in ('reg query "HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion" /v ProductName 2^>nul') do if /i "%%A"=="ProductName" set "product=%%C"
for /f "tokens=1,2,*" %%A in ('reg query "HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion" /v EditionID 2^>nul') do if /i "%%A"=="EditionID" set "edition=%%C"
rem A 32-bit cmd.exe on 64-bit Windows sees x86 in the one and the machine's own in the other.
set "arch=%PROCESSOR_ARCHITECTURE%"
set "arch6432=%PROCESSOR_ARCHITEW6432%"
if not defined arch set "arch=?"
if not defined arch6432 set "arch6432=none"
set "bits=64-bit"
if /i "%arch%"=="x86" if /i "%arch6432%"=="none" set "bits=32-bit"
set "console=?"
for /f "tokens=2 delims=:" %%C in ('chcp') do set "console=%%C"
set "console=%console: =%"
set "acp=?"
set "oemcp=?"
for /f "tokens=1,3" %%A in ('reg query HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage /v ACP') do if /i "%%A"=="ACP" set "acp=%%B"
for /f "tokens=1,3" %%A in ('reg query HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage /v OEMCP') do if /i "%%A"=="OEMCP" set "oemcp=%%B"

>"%RESULTS%" echo Tolvar @TOLVAR_VERSION@ test kit
if not exist "%RESULTS%" goto :cannot_write
>>"%RESULTS%" echo run: %DATE% %TIME%
>>"%RESULTS%" echo Windows: %winver%, %product%, edition %edition%, %bits% (PROCESSOR_ARCHITECTURE %arch%, PROCESSOR_ARCHITEW6432 %arch6432%)
>>"%RESULTS%" echo code page: %console% (chcp), ANSI %acp%, OEM %oemcp%
>>"%RESULTS%" echo under Wine: %wine%
echo Tolvar @TOLVAR_VERSION@ test kit on %winver%, %bits%, code page %console%, ANSI %acp%
rem The plug-in and the cases' texts are Shift_JIS: a Windows of another code page fails them.
if "%acp%"=="932" goto :code_page_known
>>"%RESULTS%" echo note: the cases need Japanese Windows, ANSI code page 932
echo note: the cases need Japanese Windows, ANSI code page 932; this one has %acp%
:code_page_known

for /f "usebackq eol=# tokens=1-6 delims=|" %%A in ("%LIST%") do call :entry "%%A" "%%B" "%%C" "%%D" "%%E" "%%F"

set "summary=%passed% passed, %failed% failed"
if not "%notrun%"=="0" set "summary=%summary%, %notrun% not run"
if not "%differs%"=="0" set "summary=%summary%, %differs% known to differ under Wine"
>>"%RESULTS%" echo %summary%
for %%N in (%failures%) do call :details %%N
echo %summary%
echo The results are in %RESULTS%: please send that file.
echo 結果は %RESULTS% にあります。このファイルを送ってください。
pause
if not "%failed%"=="0" exit /b 1
if not "%notrun%"=="0" exit /b 1
exit /b 0

:not_the_kit
echo run-tests: %KIT% is not the test kit's folder: tests.txt or hosts\tamsel\Tamsel.exe is missing. Unpack the whole zip.
echo run-tests: %KIT% は試験一式のフォルダーではありません（tests.txt か hosts\tamsel\Tamsel.exe がありません）。zip を丸ごと展開してください。
pause
exit /b 2

:cannot_write
echo run-tests: cannot write in %KIT%, so no test was run. Unpack the kit into a folder of your own (Documents, say) and run it there.
echo run-tests: %KIT% に書き込めないため、試験を実行しませんでした。試験一式を「ドキュメント」など自分のフォルダーに展開して、そこで実行してください。
pause
exit /b 2

:cannot_remove
echo run-tests: %WORK% is left from an earlier run and cannot be removed (or is not this runner's), so no test was run. Close what uses it, or remove the kit's folder and unpack it again.
echo run-tests: 前回の実行で作られた %WORK% を削除できない（またはこの試験のものではない）ため、試験を実行しませんでした。使っているプログラムを閉じるか、試験一式のフォルダーを削除して展開し直してください。
pause
exit /b 2

rem :known NAME: says so and sets unknown when tests.txt has no case or program NAME.
:known
find "|%~1|" <"%LIST%" >nul
if not errorlevel 1 exit /b 0
echo run-tests: no case or program %~1 in tests.txt
set "unknown=yes"
exit /b 0

rem :entry KIND NAME ...: one line of tests.txt, unless names were given and NAME is not one.
:entry
call set "rest=%%ONLY: %~2 =%%"
if not "%ONLY%"=="  " if "%rest%"=="%ONLY%" exit /b 0
set "name=%~2"
set "dir=%WORK%\%~2"
mkdir "%dir%"
set "TEMP=%dir%"
set "TMP=%dir%"
if "%~1"=="case" call :case %3 %4 %5 %6
if "%~1"=="program" call :program %3
exit /b 0

rem :case TRANSCRIPT HOST MAILBOX WHY: the host runs the transcript on the case's own mailbox
rem folder, a copy of the kit's or empty ("scratch"), and checks its report itself (--check);
rem WHY, when not "-", is why the case differs under Wine. Exit code 1 is the host's verdict
rem that the report differs, the run having ended as scripts end; 2 the watchdog ended it.
:case
mkdir "%dir%\mailbox"
if "%~3"=="scratch" goto :case_run
xcopy /e /i /q /h /y "%KIT%\%~3" "%dir%\mailbox" >nul
if errorlevel 1 goto :case_not_run
:case_run
if not exist "%KIT%\%~2" goto :case_not_run
pushd "%dir%\mailbox"
"%KIT%\%~2" --plugin "%KIT%\Tolvar.dll" --script "%KIT%\%~1" --out "%dir%\report.txt" --crlf --check "%dir%\mailbox" >"%dir%\verdict.txt" 2>"%dir%\errors.txt"
set "code=%errorlevel%"
popd
if "%code%"=="0" goto :passed
if not exist "%dir%\report.txt" goto :case_not_run
if "%wine%"=="yes" if not "%~4"=="-" if "%code%"=="1" goto :case_differs
set /a failed+=1
set "failures=%failures% %name%"
<nul >>"%RESULTS%" set /p "=%name%: "
call :verdict
echo %name%: FAILED
exit /b 0
:case_differs
set /a differs+=1
<nul >>"%RESULTS%" set /p "=%name%: known to differ under Wine (%~4), "
call :verdict
echo %name%: known to differ under Wine
exit /b 0
:case_not_run
set /a notrun+=1
>>"%RESULTS%" echo %name%: not run (its mailbox could not be copied, or the host did not start)
echo %name%: NOT RUN
exit /b 0

rem :verdict: the host's verdict into the results, or what is known without one. Texts of the
rem host and the programs are appended with copy /b, byte for byte, as type may convert them.
:verdict
set "size=0"
for %%F in ("%dir%\verdict.txt") do set "size=%%~zF"
if not "%size%"=="0" goto :verdict_given
>>"%RESULTS%" echo failed (exit code %code%, the host gave no verdict)
exit /b 0
:verdict_given
copy /b "%RESULTS%" + "%dir%\verdict.txt" "%RESULTS%" >nul
exit /b 0

rem :program EXE: a test program of the kit, in its own folder, its output kept.
:program
if not exist "%KIT%\%~1" goto :program_not_run
pushd "%dir%"
"%KIT%\%~1" --gtest_brief=1 >"%dir%\output.txt" 2>&1
set "code=%errorlevel%"
popd
if "%code%"=="0" goto :passed
set /a failed+=1
set "failures=%failures% %name%"
>>"%RESULTS%" echo %name%: failed (exit code %code%), its output below
echo %name%: FAILED
exit /b 0
:program_not_run
set /a notrun+=1
>>"%RESULTS%" echo %name%: not run (the kit has no %~1)
echo %name%: NOT RUN
exit /b 0

:passed
set /a passed+=1
>>"%RESULTS%" echo %name%: passed
echo %name%: passed
exit /b 0

rem :details NAME: what a failed case reported or a failed program printed, after the list.
:details
>>"%RESULTS%" echo.
if not exist "%WORK%\%~1\output.txt" goto :details_report
>>"%RESULTS%" echo --- %~1: its output
copy /b "%RESULTS%" + "%WORK%\%~1\output.txt" "%RESULTS%" >nul
exit /b 0
:details_report
>>"%RESULTS%" echo --- %~1: its report
copy /b "%RESULTS%" + "%WORK%\%~1\report.txt" "%RESULTS%" >nul
exit /b 0
