# dist/PackZip.pl: writes the ZIP archive ZIP of the files MEMBERS (paths from the current
# folder, which name the entries), every entry dated TIME (seconds since 1970) and carrying
# nothing else of the files: no extra fields (the extended times would hold their access and
# change times), no permissions. A ZIP's dates are local time, the zone's that TZ names (JST-9
# for Japan). Run by PackZip.cmake.
#   TZ=JST-9 perl PackZip.pl ZIP TIME MEMBERS...
use strict;
use warnings;
use IO::Compress::Zip qw($ZipError :zip_method);

my ($zip, $time, @members) = @ARGV;
die "usage: PackZip.pl ZIP TIME MEMBERS...\n" unless defined $time && @members;
my $archive;
for my $name (@members) {
    open(my $in, '<:raw', $name) or die "PackZip.pl: $name: $!\n";
    my $data = do { local $/; <$in> };
    close $in;
    my %entry = (Name => $name, Time => $time, Minimal => 1, Method => ZIP_CM_DEFLATE,
                 TextFlag => 0, Zip64 => 0);
    if ($archive) {
        $archive->newStream(%entry) or die "PackZip.pl: $ZipError\n";
    } else {
        $archive = IO::Compress::Zip->new($zip, %entry) or die "PackZip.pl: $ZipError\n";
    }
    $archive->print($data) or die "PackZip.pl: $ZipError\n";
}
$archive->close or die "PackZip.pl: $ZipError\n";
