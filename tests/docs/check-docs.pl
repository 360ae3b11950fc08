# tests/docs/check-docs.pl: the README and the pages of docs/ against the tree. Every name they
# quote (between backquotes, or as a ./build.sh line of a code block) must exist: a path of the
# checkout, a file by its name, a folder the build makes, a project program, a word of
# build.sh, a benchmark's book, a page a link leads to and, given a list of tests (ctest -N of a flavour), every
# test name. Given the shipped DLL, the size "`Tolvar.dll` is about N KB" of the README must be
# within 10% of that file's.
#   perl check-docs.pl CHECKOUT [--tests BUILD_FOLDER --ctest CTEST] [--dll Tolvar.dll]
use strict;
use warnings;
use File::Find;

my ($source, %option) = @ARGV;
die "usage: check-docs.pl CHECKOUT [--tests BUILD_FOLDER --ctest CTEST] [--dll FILE]\n"
    unless defined $source && !grep { !/^--(tests|ctest|dll)$/ } keys %option;
chdir $source or die "check-docs.pl: $source: $!\n";

# Words standing for a value the reader fills in: a path holding one is a pattern.
my $PLACEHOLDER = qr/\b(?:NAME|VERSION|FLAVOUR|PATH|SECONDS|REPEATS|COUNT|DIR|ADDRESS)\b/;

# The checkout's files, but the build's and git's.
my @tracked;
find({no_chdir => 1, wanted => sub {
    if (m{^\./(?:build|\.git)$}) {
        $File::Find::prune = 1;
    } elsif (-f) {
        push @tracked, substr($_, 2);
    }
}}, '.');
die "check-docs.pl: no files in $source\n" unless @tracked;
my (%folders, %names);
for my $file (@tracked) {
    my @parts = split m{/}, $file;
    $names{$parts[-1]} = 1;
    $folders{join '/', @parts[0 .. $_]} = 1 for 0 .. $#parts - 1;
}

sub read_text {
    my ($name) = @_;
    open(my $in, '<:encoding(UTF-8)', $name) or die "check-docs.pl: $name: $!\n";
    local $/;
    return scalar <$in>;
}

# The project's programs: each add_executable's target and the OUTPUT_NAME given to one.
my %programs;
for my $file (grep { m{(^|/)CMakeLists\.txt$} } @tracked) {
    my $text = read_text($file);
    $programs{$1} = 1 while $text =~ /add_executable\(\s*([A-Za-z0-9_-]+)/g;
    $programs{$1} = 1 while $text =~ /OUTPUT_NAME\s+([A-Za-z0-9_-]+)/g;
}

# The fuzz targets, one a file of tests/fuzz, and the benchmarks' books, by their names.
my @fuzz_targets = map { m{^tests/fuzz/(fuzz_\w+)\.cpp$} ? $1 : () } @tracked;
$programs{$_} = 1 for @fuzz_targets;
my %benchmarks;
for my $file (grep { m{^tools/bench/.*\.cpp$} } @tracked) {
    my $text = read_text($file);
    $benchmarks{$1} = 1 while $text =~ /"([a-z][a-z0-9_]*)"/g;
}

# The words build.sh takes: its commands (the case labels) and the flavours of "test".
my $build_sh = read_text('build.sh');
my %commands = map { $_ => 1 } $build_sh =~ /^([a-z]+)\)/mg;
my ($flavour_list) = $build_sh =~ /^FLAVOURS=\(([a-z0-9 ]+)\)/m;
my %flavours = map { $_ => 1 } split ' ', $flavour_list;
my %build_folders = map { $_ => 1 } (keys %flavours, qw(release dist fuzz-corpus fuzz-logs soak screenshot.png));

my %tests;
if ($option{'--tests'}) {
    my $ctest = $option{'--ctest'} // 'ctest';
    for (split /\n/, qx{cd "$option{'--tests'}" && "$ctest" -N}) {
        $tests{$1} = 1 if /^\s*Test\s+#\d+: (\S+)/;
    }
    die "check-docs.pl: ctest -N lists no test in $option{'--tests'}\n" unless %tests;
    # The fuzz targets' tests are the sanitize flavour's: TARGET_short for each target.
    $tests{"${_}_short"} = 1 for @fuzz_targets;
}

my @faults;
sub fault { push @faults, "$_[0]: $_[1]" }

sub path_exists {
    my ($path) = @_;
    $path =~ s{^\./}{};
    $path =~ s{:\d+$}{};
    $path =~ s{/$}{};
    my $pattern = join '', map { /^$PLACEHOLDER$/ ? '[^/]+' : quotemeta } split /($PLACEHOLDER)/, $path;
    return scalar grep { m{(^|/)$pattern$} } (@tracked, keys %folders);
}

sub check {
    my ($where, $word) = @_;
    $word =~ s/^\s+|\s+$//g;
    if ($word =~ m{^\./build\.sh(?: ([a-z]+)(?: ([a-z0-9]+))?)?}) {
        my ($command, $argument) = ($1, $2);
        if (defined $command && !$commands{$command}) {
            fault($where, "build.sh has no command $command");
        } elsif (defined $command && $command eq 'test' && defined $argument && !$flavours{$argument}) {
            fault($where, "build.sh has no flavour $argument");
        }
        return;
    }
    if ($word =~ m{^cd build/([^ ]+) && ctest\b}) {
        fault($where, "no flavour $1") unless $flavours{$1};
        return;
    }
    my ($first) = split / /, $word;
    (my $program = $first) =~ s/\.exe$//;
    return if $programs{$program};
    if ($word =~ / /) {
        # A command line of another tool, or a phrase: only a project path leading it is checked.
        check($where, $first) if $first =~ m{^(?:\./)?[a-z]+/};
        return;
    }
    # The package and the kit, as the build names them.
    return if $word =~ m{^Tolvar-VERSION(?:-tests)?(?:/|\.zip)$};
    return if $word eq 'build/';
    if ($word =~ m{^build/([^/]+)(?:/(.*))?$}) {
        my ($top, $rest) = ($1, $2);
        if (!$build_folders{$top}) {
            fault($where, "build/$top is no folder the build makes");
        } elsif ($flavours{$top} && defined $rest && $rest =~ m{^(.*)/([^/]+)$}) {
            my ($folder, $last) = ($1, $2);
            fault($where, "$word: the checkout has no folder $folder") unless $folders{$folder};
            fault($where, "$word: no program $last") unless $last =~ /\./ || $programs{$last};
        }
        return;
    }
    return if $word =~ m{^(?:/|-|\$|\\|[A-Z]:|https?:)} || $word =~ /[*=<>%]/;
    if ($word =~ m{/}) {
        fault($where, "no $word in the checkout") unless path_exists($word);
    } elsif ($word =~ /\.(?:cpp|h|inc|def|rc|cmake|py|pl|sh|cmd|transcript|md|in|bmp|png)$/) {
        fault($where, "no file $word in the checkout") unless $names{$word};
    } elsif (%tests && $word =~ /^[a-z][a-z0-9]*(?:_[a-z0-9]+)+$/) {
        fault($where, "no test $word") unless $tests{$word} || $benchmarks{$word};
    }
}

my @pages = ('README.md', sort glob('docs/*.md'));
for my $page (@pages) {
    my ($folder) = $page =~ m{^(.*/)?};
    my $in_code = 0;
    my $number = 0;
    for my $line (split /\n/, read_text($page)) {
        ++$number;
        my $where = "$page:$number";
        if ($line =~ /^```/) {
            $in_code = !$in_code;
            next;
        }
        if ($in_code) {
            check($where, $1) if $line =~ m{^(\./build\.sh[^#]*)};
            next;
        }
        while ($line =~ /\]\(([^)]+)\)/g) {
            my $link = $1;
            next if $link =~ /^https?:/;
            fault($where, "the link $link leads nowhere") unless -e ($folder // '') . $link;
        }
        check($where, $1) while $line =~ /`([^`]+)`/g;
    }
}

if ($option{'--dll'}) {
    my $readme = read_text('README.md');
    if ($readme =~ /`Tolvar\.dll` is about (\d+) KB/) {
        my $given = $1;
        my $built = (-s $option{'--dll'}) / 1000;
        fault('README.md', sprintf("the DLL is about %d KB, but %s is %.0f KB", $given, $option{'--dll'}, $built))
            if $given < $built * 0.9 || $given > $built * 1.1;
    } else {
        fault('README.md', 'gives no size of the shipped DLL ("`Tolvar.dll` is about N KB")');
    }
}

if (@faults) {
    print STDERR "the documents name what is not there:\n", map { "  $_\n" } @faults;
    exit 1;
}
print scalar(@pages), " documents checked\n";
