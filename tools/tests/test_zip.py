import os
import subprocess
import tempfile
import unittest
import zipfile

from wlcontent import zipcrypto


class EncryptedZipTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.dir.name, "a.bytes")
        self.entries = [("one.txt", "GOD#light\n".encode() * 500), ("two.json", "[]".encode())]

    def tearDown(self):
        self.dir.cleanup()

    def test_unzip_reads_it_back_with_the_password(self):
        zipcrypto.write_zip(self.path, self.entries, "5079310357kt")
        for name, data in self.entries:
            out = subprocess.run(["unzip", "-P", "5079310357kt", "-p", self.path, name],
                                 capture_output=True, check=True).stdout
            self.assertEqual(out, data)

    def test_entries_are_encrypted_with_sizes_in_their_headers(self):
        zipcrypto.write_zip(self.path, self.entries, "pw")
        with zipfile.ZipFile(self.path) as z:
            for info, (_, data) in zip(z.infolist(), self.entries):
                self.assertTrue(info.flag_bits & 0x1)
                self.assertFalse(info.flag_bits & 0x8)
                self.assertEqual(info.file_size, len(data))
        # The plain text must not show through.
        with open(self.path, "rb") as f:
            self.assertNotIn(b"GOD#light", f.read())

    def test_same_input_gives_the_same_bytes(self):
        other = os.path.join(self.dir.name, "b.bytes")
        zipcrypto.write_zip(self.path, self.entries, "pw")
        zipcrypto.write_zip(other, self.entries, "pw")
        with open(self.path, "rb") as a, open(other, "rb") as b:
            self.assertEqual(a.read(), b.read())

    def test_wrong_password_and_damage_are_reported(self):
        zipcrypto.write_zip(self.path, self.entries, "right")
        with self.assertRaisesRegex(ValueError, "wrong password|does not extract"):
            zipcrypto.read_zip(self.path, "wrong")
        with open(self.path, "r+b") as f:
            f.seek(60)
            f.write(b"\xff" * 40)
        with self.assertRaises((ValueError, zipfile.BadZipFile)):
            zipcrypto.read_zip(self.path, "right")
        with open(self.path, "wb") as f:
            f.write(b"PK\x03\x04 not a zip")
        with self.assertRaises(zipfile.BadZipFile):
            zipcrypto.read_zip(self.path, "right")


if __name__ == "__main__":
    unittest.main()
