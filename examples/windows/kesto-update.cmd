@echo off
rem The nightly job of a board whose C: drive is the folder D:\DOSBox\C and
rem whose KESTO.CFG, KESTO.NET and KESTO.DAT are in D:\DOSBox\C\KESTO: brings
rem KESTO.DAT into line with CNAMES and writes the menus (kestou /R), with no
rem console (line mode), the log appended to kestou.log. Task Scheduler runs it:
rem   schtasks /Create /TN "Kesto update" /SC DAILY /ST 03:30 /TR "C:\Kesto\examples\windows\kesto-update.cmd"
rem (C:\Kesto being the folder the zip was unpacked to).
set KESTO_DRIVE_C=D:\DOSBox\C
set KESTO_LEVELS=10,20,50,100
cd /d D:\DOSBox\C\KESTO
"%~dp0..\..\kestou.exe" /R <nul >>kestou.log
