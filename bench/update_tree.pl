#!/usr/bin/perl
# Writes a PCBoard tree for the update benchmark: drive C: in FOLDER/c with
# CNAMES and the files it names, KESTO.CFG in FOLDER.
#   update_tree.pl FOLDER CONFERENCES exact|lower
# Every conference has its own message base; one in four has lists of its
# own, the others name the main board's lists (counted as 0). CNAMES names
# the files in upper case; "lower" stores them on disk in lower case.
use strict; use warnings;
my ($work, $n, $case) = @ARGV;
die "usage: update_tree.pl FOLDER CONFERENCES exact|lower\n" unless defined $case && $case =~ /^(exact|lower)$/;
sub host { my ($path) = @_; return $case eq 'lower' ? lc($path) : $path; }
sub put { my ($path, $bytes) = @_; $path = "$work/c/" . host($path);
  open(my $f, '>:raw', $path) or die "$path: $!"; print $f $bytes; close $f; }
sub folder { my ($path) = @_; $path = "$work/c/" . host($path); mkdir $path unless -d $path; }
sub mbf { my ($v) = @_; return "\0\0\0\0" if $v == 0; my $e = 0; my $m = $v;
  while ($m >= 2) { $m /= 2; $e++; } my $frac = int(($m - 1) * 2**23 + 0.5);
  return pack('CCCC', $frac & 0xFF, ($frac >> 8) & 0xFF, ($frac >> 16) & 0x7F, $e + 129); }
mkdir $work; mkdir "$work/c";
folder($_) for qw(PCB PCB/MAIN PCB/MSGS PCB/CONF);
put('PCB/MAIN/DOORS.LST', join('', map { "DOOR$_,,0,N,N,C:\\DOORS\\DOOR$_,N,N\r\n" } 1..12));
put('PCB/MAIN/BLT.LST', ' ' x (30 * 25));
put('PCB/MAIN/SCRIPT.LST', ' ' x (60 * 4));
put('PCB/MAIN/DIR.LST', ' ' x (96 * 40));
my $cnames = '';
for my $c (0 .. $n - 1) {
  my $group = int($c / 1000);
  folder("PCB/MSGS/G$group");
  my $header = mbf($c % 3000) . mbf(1) . mbf(($c * 7) % 32000) . mbf(0) . ' ' x 112;
  put("PCB/MSGS/G$group/C$c.MSG", $header);
  my ($doors, $blt, $scr, $dir) = map { "C:\\PCB\\MAIN\\$_" } qw(DOORS.LST BLT.LST SCRIPT.LST DIR.LST);
  if ($c % 4 == 1) {
    folder("PCB/CONF/G$group");
    put("PCB/CONF/G$group/C$c.DRS", join('', map { "DOOR$_,,0\r\n" } 1 .. ($c % 9)));
    put("PCB/CONF/G$group/C$c.BLT", ' ' x (30 * ($c % 20)));
    put("PCB/CONF/G$group/C$c.SCR", ' ' x (60 * ($c % 3)));
    put("PCB/CONF/G$group/C$c.DIR", ' ' x (96 * ($c % 50)));
    ($doors, $blt, $scr, $dir) = map { "C:\\PCB\\CONF\\G$group\\C$c.$_" } qw(DRS BLT SCR DIR);
  }
  my $name = $c == 0 ? 'Main Board' : "Conference $c";
  my @l = ($name, '-1', '0', '0', '0', ($c % 5 ? '0' : '-1'), '0', '0', '4', "C:\\PCB\\MSGS\\G$group\\C$c.MSG",
           'C:\\PCB\\GEN\\BRDM', 'C:\\PCB\\GEN\\BRDS', 'C:\\PCB\\GEN\\NEWS', '2', 'PUBLIC',
           'C:\\PCB\\UPLOAD\\', '2', 'PRIVATE', 'C:\\PCB\\PRIVUPLD\\', '-1', 'C:\\PCB\\GEN\\DOORS',
           $doors, $c % 100, 'C:\\PCB\\GEN\\BLT', $blt, '', 'C:\\PCB\\GEN\\SCRIPT', $scr, '',
           'C:\\PCB\\GEN\\DIR', $dir, '', 'C:\\PCB\\MAIN\\DLPATH.LST');
  $cnames .= join("\r\n", @l) . "\r\n";
}
put('PCB/MAIN/CNAMES', $cnames);
my $cfg = ' ' x 256;
substr($cfg, 77, 18) = 'C:\\PCB\\MAIN\\CNAMES';
substr($cfg, 137, 27) = 'NUMNAMDESSCRBLTDIRDORMSGNET';
open(my $f, '>:raw', "$work/KESTO.CFG") or die; print $f $cfg; close $f;
