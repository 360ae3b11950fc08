@echo off
rem run-tests.cmd: the Tolvar test kit's runner, for any Windows, with nothing but cmd.exe. It
rem runs every case of the test host (Tamsel.exe with the shipped Tolvar.dll beside this file)
rem and every test program of the kit, each in a folder of its own under work\, made afresh,
rem and writes results.txt beside this file: the Windows version, the code pages, one line a
rem case or program (passed, or failed and where: for a case the first line of its report
rem that differs from its transcript), the count, and what each failed one printed. It prints
rem "N passed, N failed" and exits with 1 when one failed, 2 when it cannot run.
rem   run-tests.cmd [NAME...]   only the cases and programs of those names (tests.txt)
rem Under Wine (the key HKLM\Software\Wine is there) a case known to differ there is counted
rem apart, not as failed. At the end it waits for a key, so that the window of a double click
rem stays open ("run-tests.cmd < nul" does not wait).
setlocal
set "KIT=%~dp0"
set "KIT=%KIT:~0,-1%"
set "LIST=%KIT%\tests.txt"
set "RESULTS=%KIT%\results.txt"
set "WORK=%KIT%\work"
rem The test programs find the kit's fixtures and the shipped DLL through these.
set "TOLVAR_FIXTURES=%KIT%\fixtures"
set "TOLVAR_DLL=%KIT%\Tolvar.dll"
set "ONLY= %* "
set /a passed=0, failed=0, differs=0
set "failures="
set "wine=yes"
reg query HKLM\Software\Wine >nul 2>&1
if errorlevel 1 set "wine=no"

set "unknown="
for %%N in (%*) do call :known %%N
if defined unknown exit /b 2

set "winver=?"
for /f "delims=" %%V in ('ver') do set "winver=%%V"
set "console=?"
for /f "tokens=2 delims=:" %%C in ('chcp') do set "console=%%C"
set "console=%console: =%"
set "acp=?"
set "oemcp=?"
for /f "tokens=1,3" %%A in ('reg query HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage /v ACP') do if /i "%%A"=="ACP" set "acp=%%B"
for /f "tokens=1,3" %%A in ('reg query HKLM\SYSTEM\CurrentControlSet\Control\Nls\CodePage /v OEMCP') do if /i "%%A"=="OEMCP" set "oemcp=%%B"

>"%RESULTS%" echo Tolvar @TOLVAR_VERSION@ test kit
if errorlevel 1 goto :cannot_write
>>"%RESULTS%" echo Windows: %winver%
>>"%RESULTS%" echo code page: %console% (chcp), ANSI %acp%, OEM %oemcp%
>>"%RESULTS%" echo under Wine: %wine%
echo Tolvar @TOLVAR_VERSION@ test kit on %winver%, code page %console%, ANSI %acp%
rem The plug-in and the cases' texts are Shift_JIS: a Windows of another code page fails them.
if "%acp%"=="932" goto :code_page_known
>>"%RESULTS%" echo note: the cases need Japanese Windows, ANSI code page 932
echo note: the cases need Japanese Windows, ANSI code page 932; this one has %acp%
:code_page_known
if exist "%WORK%" rd /s /q "%WORK%"
mkdir "%WORK%"

for /f "usebackq eol=# tokens=1-6 delims=|" %%A in ("%LIST%") do call :entry "%%A" "%%B" "%%C" "%%D" "%%E" "%%F"

set "summary=%passed% passed, %failed% failed"
if not "%differs%"=="0" set "summary=%summary%, %differs% known to differ under Wine"
>>"%RESULTS%" echo %summary%
for %%N in (%failures%) do call :details %%N
echo %summary%
echo The results are in %RESULTS%: please send that file.
pause
if not "%failed%"=="0" exit /b 1
exit /b 0

:cannot_write
echo run-tests: cannot write %RESULTS%; unpack the kit into a folder of your own first.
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
rem WHY, when not "-", is why the case differs under Wine.
:case
mkdir "%dir%\mailbox"
if "%~3"=="scratch" goto :case_run
xcopy /e /i /q /h /y "%KIT%\%~3" "%dir%\mailbox" >nul
:case_run
pushd "%dir%\mailbox"
"%KIT%\%~2" --plugin "%KIT%\Tolvar.dll" --script "%KIT%\%~1" --out "%dir%\report.txt" --check "%dir%\mailbox" >"%dir%\verdict.txt" 2>"%dir%\errors.txt"
set "code=%errorlevel%"
popd
if "%code%"=="0" goto :passed
if "%wine%"=="yes" if not "%~4"=="-" goto :case_differs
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
