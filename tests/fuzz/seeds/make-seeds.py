# Writes the seeds of the GTFS, readings, tptool, sound and MIDI fuzz
# targets (python3 tests/fuzz/seeds/make-seeds.py from the top folder);
# the files it makes are kept with it.
import io, os, struct, wave, zipfile, math
root = 'tests/fuzz/seeds'
S = b'\x1e'
def feed_text(files):
    return b''.join(S + name.encode() + b'\n' + data for name, data in files)
gtfs = sorted(os.listdir('samples/gtfs'))
sample = [(n, open('samples/gtfs/' + n, 'rb').read()) for n in gtfs]
head = b'M51\t\t\n'
for mode, name in [(0, 'sample-folder'), (1, 'sample-zip'), (2 | 4 | 8, 'sample-zipfolder-bom-crlf'), (0x10, 'sample-back')]:
    open(f'{root}/gtfs/{name}', 'wb').write(bytes([mode]) + head + feed_text(sample))
open(f'{root}/gtfs/sample-trip', 'wb').write(bytes([0]) + b'C80\t80-1\t81\n' + feed_text(sample))
zones = [
 ('agency.txt', 'agency_id,agency_name,agency_url,agency_timezone\nK,試験交通,https://example.invalid/,Asia/Tokyo\n'),
 ('routes.txt', 'route_id,route_short_name,route_long_name,route_type\nR1,7,本線,3\nR2,80,ループ,3\n'),
 ('stops.txt', 'stop_id,stop_name,zone_id,stop_lat,stop_lon,parent_station,location_type\nA,甲町,1,35,139,,\nB,乙町,1,35,139,,\nC,丙町,2,35,139,,\nD,丁町,3,35,139,,\nP,丁町駅,,35,139,,1\n'),
 ('trips.txt', 'route_id,service_id,trip_id,trip_headsign,direction_id\nR1,S,T1,丁町,0\nR1,S,T4,甲町行,1\nR2,S,L,甲町,0\n'),
 ('stop_times.txt', 'trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT1,08:00:00,08:00:00,A,1\nT1,08:02:00,08:02:00,B,2\nT1,08:04:00,08:04:00,C,3\nT1,08:06:00,08:06:00,D,4\nT4,11:00:00,11:00:00,D,1\nT4,11:02:00,11:02:00,C,2\nT4,11:06:00,11:06:00,A,3\nL,12:00:00,12:00:00,A,1\nL,12:02:00,12:02:00,B,2\n'),
 ('fare_attributes.txt', 'fare_id,price,currency_type,payment_method,transfers\nF100,100,JPY,0,0\nF150,150,JPY,0,0\nF200,200.0,JPY,0,0\n'),
 ('fare_rules.txt', 'fare_id,route_id,origin_id,destination_id,contains_id\nF100,R1,1,1,\nF100,R1,2,2,\nF100,R1,3,3,\nF150,R1,1,2,\nF150,R1,2,1,\nF150,R1,2,3,\nF150,R1,3,2,\nF200,R1,1,3,\nF200,R1,3,1,\nF100,R2,,,\n'),
 ('translations.txt', 'trans_id,lang,translation\n甲町,ja-Hrkt,こうまち\n乙町,ja-Hrkt,おつまち\n'),
]
zones = [(n, t.encode()) for n, t in zones]
open(f'{root}/gtfs/zones-folder', 'wb').write(bytes([0]) + b'R1\t\t\n' + feed_text(zones))
open(f'{root}/gtfs/zones-back-zip', 'wb').write(bytes([1 | 0x10]) + b'R1\t\t\n' + feed_text(zones))
open(f'{root}/gtfs/flat-folder', 'wb').write(bytes([0]) + b'R2\t\t\n' + feed_text(zones))
# The sample feed zipped, as bytes (mode 3), with the route line first.
b = io.BytesIO()
with zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED) as z:
    for n, d in sample:
        z.writestr(n, d)
open(f'{root}/gtfs/sample-rawzip', 'wb').write(bytes([3]) + b.getvalue())
b = io.BytesIO()
with zipfile.ZipFile(b, 'w', zipfile.ZIP_STORED) as z:
    for n, d in zones:
        z.writestr('feed/' + n, d)
open(f'{root}/gtfs/zones-rawzip-stored', 'wb').write(bytes([3]) + b.getvalue())

# readings: existing yomi.txt, then entries.
yomi = open('samples/yomi.txt', 'rb').read()
open(f'{root}/readings/sample', 'wb').write(yomi + S + '美礼香\tみれか\n甲町\tこうまち\n下野\tしもつけ\n'.encode())
open(f'{root}/readings/crlf-bom', 'wb').write(b'\xef\xbb\xbf' + yomi.replace(b'\n', b'\r\n') + S + '新町\tしんまち\n行き\tいき\n'.encode())
open(f'{root}/readings/empty', 'wb').write(S + '甲町\tこうまち\nＡＢＣ\tえーびーしー\n'.encode())
open(f'{root}/readings/comma', 'wb').write('# c\n高橋,たかはし\n髙橋\tたかはし\n  梅林 \t ばいりん \n'.encode() + S + '高橋\tたかばし\n'.encode())

# tptool: broadcast file, yomi.txt, texts.
for n in ['12tp.csv', '101tp.csv']:
    tp = open('samples/' + n, 'rb').read()
    open(f'{root}/tptool/{n}', 'wb').write(tp + S + yomi + S + '次は、美礼香駅前です。\n2番のりば 10:30発\nABC 123円\n'.encode())
open(f'{root}/tptool/utf8', 'wb').write(b'\xef\xbb\xbf' + '"次は、甲町です。",1,1\r\n"終点、乙町です。",0,2\r\n,0,0\r\n'.encode() + S + '甲町\tこうまち\n'.encode() + S + '甲町 一丁目 1,234円\n'.encode())

# sound: mode byte (1: wave only), then the file.
def wav(rate, channels, width, frames, comp=None):
    b = io.BytesIO()
    w = wave.open(b, 'wb')
    w.setnchannels(channels); w.setsampwidth(width); w.setframerate(rate)
    data = bytearray()
    for i in range(frames):
        v = math.sin(i * 0.3) * 0.5
        for c in range(channels):
            if width == 1:
                data += bytes([int(128 + v * 100)])
            elif width == 2:
                data += struct.pack('<h', int(v * 16000))
            elif width == 3:
                data += struct.pack('<i', int(v * 4000000))[:3]
            else:
                data += struct.pack('<i', int(v * 1000000000))
    w.writeframes(bytes(data))
    w.close()
    return b.getvalue()
open(f'{root}/sound/mono16-48k.wav', 'wb').write(b'\x01' + wav(48000, 1, 2, 400))
open(f'{root}/sound/stereo8-11k.wav', 'wb').write(b'\x01' + wav(11025, 2, 1, 300))
open(f'{root}/sound/mono24-44k.wav', 'wb').write(b'\x00' + wav(44100, 1, 3, 300))
open(f'{root}/sound/quad32-8k.wav', 'wb').write(b'\x01' + wav(8000, 4, 4, 100))
# IEEE float wave: format 3.
fl = b''.join(struct.pack('<f', math.sin(i * 0.2) * 0.7) for i in range(200))
fmt = struct.pack('<HHIIHH', 3, 1, 22050, 22050 * 4, 4, 32)
riff = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(fl)) + fl
open(f'{root}/sound/float-22k.wav', 'wb').write(b'\x01' + b'RIFF' + struct.pack('<I', len(riff)) + riff)
open(f'{root}/sound/step.wav', 'wb').write(b'\x01' + open('samples/sounds/step.wav', 'rb').read())
open(f'{root}/sound/prebroadcast.mp3', 'wb').write(b'\x00' + open('samples/sounds/prebroadcast.mp3', 'rb').read())

# midi: a few tunes and an RMID file.
def midi(tracks, fmt=1, division=480):
    out = b'MThd' + struct.pack('>IHHH', 6, fmt, len(tracks), division)
    for t in tracks:
        out += b'MTrk' + struct.pack('>I', len(t)) + t
    return out
t1 = b'\x00\xff\x51\x03\x07\xa1\x20\x00\xc0\x00\x00\x90\x3c\x64\x83\x60\x80\x3c\x00\x00\xff\x2f\x00'
t2 = b'\x00\xc9\x00\x00\x99\x24\x64\x60\x24\x00\x00\xb0\x07\x50\x00\x90\x40\x50\x00\x43\x50\x83\x60\x40\x00\x43\x00\x00\xe0\x00\x50\x00\xff\x2f\x00'
open(f'{root}/midi/two-tracks.mid', 'wb').write(midi([t1, t2]))
open(f'{root}/midi/smpte.mid', 'wb').write(midi([t2], fmt=0, division=0xE728))
m = midi([t1])
body = b'RMID' + b'data' + struct.pack('<I', len(m)) + m + (b'\x00' if len(m) & 1 else b'')
open(f'{root}/midi/rmid.rmi', 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
