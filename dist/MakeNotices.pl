# dist/MakeNotices.pl: THIRD-PARTY-NOTICES.txt, the notices of the code that the toolchain links
# into Tolvar.dll statically. What is linked is read from the link's map: every object and
# archive member that does not come from the build folder. Each such file must belong to a
# Debian package (dpkg) and to one of the components of COMPONENTS; anything else stops the
# build, so that a new toolchain cannot leave the notices behind what it links. For each
# component the notice gives its name and version (its package's), the files the DLL holds,
# and what the package's copyright file says of those files alone: their copyright lines and
# licence texts, in full. A licence that the copyright file gives only as a pointer into
# /usr/share/common-licenses, which a Windows user lacks, is given in full from there, in a
# section of its own at the end. The result is UTF-8 (the copyright files are) with a byte
# order mark and CR LF line ends, so that Notepad reads it as UTF-8 on any Windows.
#   perl MakeNotices.pl OBJDUMP MAP BUILD_FOLDER VERSION OUT
use strict;
use warnings;
use Cwd qw(realpath);

my ($objdump, $map, $build, $version, $out) = @ARGV;
die "usage: MakeNotices.pl OBJDUMP MAP BUILD_FOLDER VERSION OUT\n" unless defined $out;
$build = realpath($build);

# The components, in the order of the notice; a linked file is the component's whose package
# and file name match. "dep5" components take their notices from a copyright file in Debian's
# machine-readable format, by the source file each linked member was compiled from (its debug
# information names it); "gcc" ones from the GCC copyright file, whose free text states the
# licence of the run-time libraries as a whole.
my $PTHREAD = qr/^lib(win)?pthread\.a$/;
my @COMPONENTS = (
    {name => 'mingw-w64', title => 'The mingw-w64 run-time: start-up code, C run-time additions, import libraries',
     package => qr/^mingw-w64-[a-z0-9_]+-dev$/, file => qr/^(?!$PTHREAD)/, kind => 'dep5'},
    {name => 'winpthreads', title => 'winpthreads, the POSIX threads library of mingw-w64',
     package => qr/^mingw-w64-[a-z0-9_]+-dev$/, file => $PTHREAD, kind => 'dep5'},
    {name => 'libgcc', title => 'libgcc, the run-time library of GCC',
     package => qr/^gcc-mingw-w64-/, file => qr/^(libgcc(_eh)?\.a|crt(begin|end)\.o)$/, kind => 'gcc',
     runtime => qr/^ - libgcc \(/},
    # Its cp-demangle.o is compiled from libiberty's demangler, which the copyright file's list
    # of run-time libraries under the Exception does not name: the file has an exception clause
    # of its own, and the copyright file puts such files under the GPL, version 3 or later.
    {name => 'libstdc++', title => 'libstdc++, the C++ standard library of GCC',
     package => qr/^g\+\+-mingw-w64-/, file => qr/^libstdc\+\+\.a$/, kind => 'gcc',
     runtime => qr/^ - libstdc\+\+-v3$/,
     own_clause => {member => 'cp-demangle.o', library => 'libiberty',
                    source => "libiberty/cp-demangle.c, the demangler of GCC's libiberty"}},
);

sub run {
    my @command = @_;
    open(my $pipe, '-|', @command) or die "MakeNotices.pl: $command[0]: $!\n";
    local $/;
    my $output = <$pipe>;
    close $pipe or die "MakeNotices.pl: @command failed\n";
    return $output;
}

sub read_file {
    my ($name) = @_;
    open(my $in, '<:raw', $name) or die "MakeNotices.pl: $name: $!\n";
    local $/;
    my $text = <$in>;
    close $in;
    return $text;
}

# The linked files outside the build folder, from the map: objects loaded whole ("LOAD x.o")
# and archive members pulled in ("lib.a(member.o)" at the start of a line of the section
# "Archive member included ...").
my %members;    # the file as the map names it => [members], empty for an object
my $in_archives = 0;
open(my $in, '<', $map) or die "MakeNotices.pl: $map: $!\n";
while (my $line = <$in>) {
    if ($line =~ /^Archive member included/) {
        $in_archives = 1;
    } elsif ($in_archives && $line =~ /^(Discarded input sections|Allocating common symbols|Memory Configuration)/) {
        $in_archives = 0;
    } elsif ($in_archives && $line =~ /^(\S.*?\.a)\(([^()]+)\)/) {
        push @{$members{$1}}, $2;
    } elsif ($line =~ /^LOAD (.+\.o)\s*$/) {
        $members{$1} ||= [];
    }
}
close $in;
my %linked;     # realpath => {members => [...]} of the files from outside the build
for my $file (keys %members) {
    # The link names the build's own files from its folder, the toolchain's by absolute paths.
    next if $file !~ m{^/};
    my $path = realpath($file) or die "MakeNotices.pl: $file, named in $map, is missing\n";
    next if $path =~ m{^\Q$build\E/};
    my %seen;
    my @list = grep { !$seen{$_}++ } (@{$linked{$path}{members} || []}, @{$members{$file}});
    $linked{$path}{members} = \@list;
}
die "MakeNotices.pl: $map names no library\n" unless %linked;

# Each file's package and component.
my %packages;   # package => {version, copyright}
for my $path (sort keys %linked) {
    my $owner = run('dpkg-query', '-S', $path);
    $owner =~ /^([^:, ]+)(:[a-z0-9]+)?: / or die "MakeNotices.pl: no Debian package owns $path\n";
    my $package = $1;
    my ($file) = $path =~ m{([^/]+)$};
    my @matches = grep { $package =~ $_->{package} && $file =~ $_->{file} } @COMPONENTS;
    die "MakeNotices.pl: Tolvar.dll links $path (package $package), which no component of "
        . "MakeNotices.pl covers: add its notice\n" unless @matches;
    die "MakeNotices.pl: $path is of two components\n" if @matches > 1;
    my $component = $matches[0];
    $linked{$path}{file} = $file;
    $linked{$path}{package} = $package;
    push @{$component->{files}}, $path;
    $component->{package_name} ||= $package;
    die "MakeNotices.pl: $component->{name} comes from two packages, $component->{package_name} and $package\n"
        if $component->{package_name} ne $package;
    $packages{$package} ||= {
        version => run('dpkg-query', '-W', '-f=${Version}', $package),
        copyright => "/usr/share/doc/$package/copyright",
    };
}

# The source file each member (or object) was compiled from, as its first compile unit names
# it ("./mingw-w64-crt/crt/tlssup.c"), if it has debug information.
sub sources_of {
    my ($path) = @_;
    my %source;
    my $member = '';
    my $wanted = 0;
    for my $line (split /\n/, run($objdump, '--dwarf=info', '--dwarf-depth=1', $path)) {
        if ($line =~ /^(\S+):\s+file format /) {
            $member = $1;
            $member =~ s{.*/}{};
            $wanted = 1;
        } elsif ($wanted && $line =~ /DW_AT_name\s*:.*?([^\s:][^:]*)$/) {
            (my $name = $1) =~ s{^\./}{};
            $source{$member} = $name;
            $wanted = 0;
        }
    }
    return \%source;
}

# DEP-5: paragraphs of fields, a field's continuation lines indented; the text of a licence
# is the continuation of its License field, " ." an empty line.
sub paragraphs {
    my ($text) = @_;
    my @result;
    for my $block (split /\n\s*\n/, $text) {
        my %field;
        my $name;
        for my $line (split /\n/, $block) {
            if ($line =~ /^([A-Za-z-]+):[ \t]*(.*)$/) {
                $name = $1;
                $field{$name} = [$2];
            } elsif (defined $name && $line =~ /^[ \t]/) {
                push @{$field{$name}}, $line;
            }
        }
        push @result, \%field if %field;
    }
    return @result;
}

sub licence_text {
    my (@lines) = @_;
    return join "\n", map { my $l = $_; $l =~ s/^[ \t]//; $l eq '.' ? '' : $l } @lines;
}

sub glob_regex {
    my ($glob) = @_;
    my $regex = '';
    for my $c (split //, $glob) {
        $regex .= $c eq '*' ? '.*' : $c eq '?' ? '.' : quotemeta $c;
    }
    return qr/^$regex$/;
}

my @appendix;   # [title, text] of the licences given in full at the end, once each
my %appendix_of;
# The number of the section of the licence NAME, given in full: TEXT, or without it the file
# of /usr/share/common-licenses.
sub appendix {
    my ($name, $text) = @_;
    unless (exists $appendix_of{$name}) {
        push @appendix, [$name, $text // read_file("/usr/share/common-licenses/$name")];
        $appendix_of{$name} = @COMPONENTS + @appendix;
    }
    return $appendix_of{$name};
}

sub upstream { my ($v) = @_; $v =~ s/^[0-9]+://; $v =~ s/-[^-]*$//; return $v; }

sub rule { my ($title) = @_; return ('=' x 78) . "\n$title\n" . ('=' x 78) . "\n\n"; }

sub linked_from {
    my ($component, $sources) = @_;
    my $text = "Linked from:\n";
    for my $path (sort { $linked{$a}{file} cmp $linked{$b}{file} } @{$component->{files}}) {
        my @members = @{$linked{$path}{members}};
        my $line = $linked{$path}{file};
        my $own = $component->{own_clause};
        if (!@members) {
        } elsif ($component->{kind} eq 'gcc') {
            $line .= ": " . join(', ', sort grep { !$own || $_ ne $own->{member} } @members);
            $line .= "; and $own->{member}, below" if $own && grep { $_ eq $own->{member} } @members;
        } else {
            my $named = grep { defined $sources->{$path}{$_} } @members;
            my $unnamed = @members - $named;
            my @parts;
            push @parts, "$named members compiled from the files named below" if $named;
            push @parts, "$unnamed members that name no source file (import entries)" if $unnamed;
            $line .= ": " . join(', ', @parts);
        }
        $text .= wrap($line, '  ', '      ');
    }
    return "$text\n";
}

# TEXT in lines of at most 78 characters, the first indented by FIRST, the others by REST.
sub wrap {
    my ($text, $first, $rest) = @_;
    $rest = $first unless defined $rest;
    my ($out, $line, $indent) = ('', '', $first);
    for my $word (split / /, $text) {
        if ($line ne '' && length($indent) + length($line) + 1 + length($word) > 78) {
            $out .= "$indent$line\n";
            ($line, $indent) = ($word, $rest);
        } else {
            $line = $line eq '' ? $word : "$line $word";
        }
    }
    return "$out$indent$line\n";
}

# A dep5 component: for each linked source, the last paragraph whose Files match it (a member
# that names none falls under the paragraph of "*"), then each paragraph used, with the linked
# files it covers, its Copyright and its License.
sub dep5_section {
    my ($component) = @_;
    my $package = $packages{$component->{package_name}};
    my @paragraphs = paragraphs(read_file($package->{copyright}));
    my ($header) = grep { exists $_->{'Upstream-Name'} } @paragraphs;
    my @stanzas = grep { exists $_->{Files} } @paragraphs;
    my %standalone = map { ($_->{License}[0] => $_->{License}) }
        grep { exists $_->{License} && !exists $_->{Files} } @paragraphs;
    my ($catch_all) = grep { join(' ', @{$_->{Files}}) =~ /^\s*\*\s*$/ } @stanzas;
    die "MakeNotices.pl: $package->{copyright} has no paragraph for Files: *\n" unless $catch_all;
    for my $stanza (@stanzas) {
        $stanza->{patterns} = [map { glob_regex($_) } map { split ' ' } @{$stanza->{Files}}];
    }
    # DEP-5: a file's paragraph is the last one whose Files match it.
    my $paragraph_of = sub {
        my ($source) = @_;
        my $match;
        for my $stanza (@stanzas) {
            $match = $stanza if grep { $source =~ $_ } @{$stanza->{patterns}};
        }
        die "MakeNotices.pl: no paragraph of $package->{copyright} covers $source\n" unless $match;
        return $match;
    };
    my (%sources, %covered, %unnamed);
    for my $path (@{$component->{files}}) {
        $sources{$path} = sources_of($path);
        my @members = @{$linked{$path}{members}};
        # An object loaded whole has its own compile unit.
        my @named = @members ? map { $sources{$path}{$_} } @members : values %{$sources{$path}};
        die "MakeNotices.pl: $path names no source file\n" unless @named;
        for my $source (@named) {
            if (defined $source) {
                $covered{$paragraph_of->($source)}{$source} = 1;
            } else {
                $unnamed{$linked{$path}{file}} = 1;
            }
        }
    }
    my $name = $header ? $header->{'Upstream-Name'}[0] : $component->{name};
    my $text = "Version as built: $name " . upstream($package->{version})
        . " (Debian package $component->{package_name} $package->{version})\n";
    $text .= "Upstream: $header->{Source}[0]\n" if $header && $header->{Source};
    $text .= "\n" . linked_from($component, \%sources);
    my @licences;
    for my $stanza (@stanzas) {
        my @files = sort keys %{$covered{$stanza} || {}};
        my @unnamed = $stanza == $catch_all ? sort keys %unnamed : ();
        next unless @files || @unnamed;
        push @files, "the import entries of " . join(', ', @unnamed) if @unnamed;
        my @licence = @{$stanza->{License}};
        my $short = shift @licence;
        push @licences, $short;
        my $body;
        if (grep { /\S/ } @licence) {
            $body = licence_text(@licence);
        } else {
            # "A and B" or "A or B": each licence paragraph in turn.
            my @parts;
            for my $part (split /\s+(?:and|or)\s+/, $short) {
                my $found = $standalone{$part}
                    or die "MakeNotices.pl: $package->{copyright} gives no text of the licence $part\n";
                my @lines = @$found;
                shift @lines;
                push @parts, licence_text(@lines);
            }
            $body = join "\n\n", @parts;
        }
        if ($body =~ m{/usr/share/common-licenses/([A-Za-z0-9.+-]+)}) {
            my $at = appendix($1);
            $body = "The full text of this licence is section $at of this file.";
        }
        $text .= "Files: " . join("\n       ", @files) . "\n";
        $text .= "Copyright: " . join("\n", map { my $l = $_; $l =~ s/^[ \t]+/           /; $l }
                                       @{$stanza->{Copyright}}) . "\n";
        $text .= "License: $short\n\n" . join('', map { $_ eq '' ? "\n" : "  $_\n" } split /\n/, $body) . "\n";
    }
    $component->{licences} = join ', ', @licences;
    return $text;
}

# A gcc component: the GCC copyright file's statement of GCC's copyright and licence, and the
# item of its list of run-time libraries under the GCC Runtime Library Exception that names
# this library; for a member of another library with an exception clause of its own, the
# copyright file's licence of such files. The GPL, version 3, and the Exception are given in
# full at the end, once each.
sub gcc_section {
    my ($component) = @_;
    my $package = $packages{$component->{package_name}};
    my $copyright = read_file($package->{copyright});
    my @blocks = split /\n\s*\n/, $copyright;
    # The paragraph that begins with START, and with AFTER the one after it too.
    my $block = sub {
        my ($start, $what, $after) = @_;
        my ($at) = grep { $blocks[$_] =~ /^\Q$start\E/ } 0 .. $#blocks;
        die "MakeNotices.pl: $package->{copyright} no longer has $what (\"$start...\"): read it again\n"
            unless defined $at;
        return $after ? "$blocks[$at]\n$blocks[$at + 1]" : $blocks[$at];
    };
    my $text = "Version as built: GCC " . upstream($package->{version})
        . " (Debian package $component->{package_name} $package->{version})\n\n";
    $text .= linked_from($component, {});
    $text .= $block->('GCC is Copyright (C)', "GCC's copyright lines") . "\n\n";
    $text .= $block->('GCC is free software;', "GCC's licence") . "\n\n";
    $text .= $block->('GCC is distributed in the hope', "GCC's warranty") . "\n\n";
    my $gpl = appendix('GPL-3');
    $text .= "The GNU General Public License, version 3, is section $gpl of this file.\n\n";
    # The list of the libraries under the Exception: its lead sentence and this library's item.
    my @list = split /\n/, $block->('The following runtime libraries are licensed',
                                    'the list of run-time libraries under the Exception', 1);
    my @lead;
    push @lead, shift @list while @list && $list[0] !~ /^ - /;
    my @item;
    for my $line (@list) {
        if ($line =~ /^ - /) {
            last if @item;
            push @item, $line if $line =~ $component->{runtime};
        } elsif (@item) {
            push @item, $line;
        }
    }
    die "MakeNotices.pl: $package->{copyright} does not list $component->{name} under the Exception\n"
        unless @item;
    die "MakeNotices.pl: $package->{copyright}'s list of libraries under the Exception no longer "
        . "names version 3.1 of the Exception\n" unless "@lead" =~ /version 3\.1 of the GCC Runtime Library Exception/;
    $text .= join("\n", @lead) . "\n\n" . join("\n", @item) . "\n\n";
    my ($exception) = $copyright =~ /(GCC RUNTIME LIBRARY EXCEPTION\n.*?requirements of the license of GCC\.\n)/s
        or die "MakeNotices.pl: $package->{copyright} no longer has the GCC Runtime Library Exception\n";
    my $at = appendix('GCC Runtime Library Exception 3.1', $exception);
    $text .= "The GCC Runtime Library Exception, version 3.1, is section $at of this file.\n";
    $component->{licences} = 'GPL-3+ with the GCC Runtime Library Exception 3.1';
    my $own = $component->{own_clause};
    my @members = map { @{$linked{$_}{members}} } @{$component->{files}};
    if ($own && grep { $_ eq $own->{member} } @members) {
        die "MakeNotices.pl: $package->{copyright} now lists $own->{library} under the Exception: "
            . "$own->{member} belongs with the other members\n" if "@list" =~ /\b\Q$own->{library}\E\b/;
        $text .= "\n" . wrap("$own->{member} is compiled from $own->{source}, which that list does "
            . "not name. The file has an exception clause of its own, and the copyright file "
            . "gives the licence of such files:", '') . "\n";
        $text .= $block->('Files that have exception clauses', 'the licence of files with exceptions') . "\n";
        $component->{licences} .= "; $own->{member}: GPL-3+, with an exception clause of its own";
    }
    return $text;
}

my @sections;
my $number = 0;
for my $component (@COMPONENTS) {
    die "MakeNotices.pl: Tolvar.dll links nothing of $component->{name}: is it still built as before?\n"
        unless $component->{files};
    ++$number;
    my $body = $component->{kind} eq 'dep5' ? dep5_section($component) : gcc_section($component);
    push @sections, rule("$number. $component->{title}") . $body;
}

my $text = "Third-party notices for Tolvar.dll $version\n\n";
$text .= wrap("Tolvar itself is under the MIT licence (LICENSE.txt). Tolvar.dll also holds code of the "
    . "components below, which the compiler linked into it. Each section names a component and "
    . "its version as built, the files of it that the DLL holds, and what the copyright file of "
    . "the Debian package that supplied it says of those files: their copyright lines and their "
    . "licences, in full.", '');
$text .= "\n";
$number = 0;
for my $component (@COMPONENTS) {
    ++$number;
    $text .= wrap("$number. $component->{title}: $component->{licences}", '  ', '     ');
}
for my $licence (@appendix) {
    ++$number;
    $text .= wrap("$number. The licence $licence->[0], in full", '  ', '     ');
}
$text .= "\n" . join("\n", @sections);
for my $licence (@appendix) {
    $text .= "\n" . rule("$appendix_of{$licence->[0]}. The licence $licence->[0], in full") . $licence->[1];
}
$text =~ s/\r\n/\n/g;
$text =~ s/\n/\r\n/g;
open(my $file, '>:raw', $out) or die "MakeNotices.pl: $out: $!\n";
print $file "\xef\xbb\xbf", $text;
close $file or die "MakeNotices.pl: $out: $!\n";
